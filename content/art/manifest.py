# Which picture and armature files the game ships and how each one looks (the data behind generate.py).
#
# pic(path, kind, **params) describes one picture under the resource root; the kinds and their
# parameters are the functions in looks.py (star, piece looks, icon, button, panel, text, digits, ...).
# anim(path, name, movements) describes one ".ExportJson" armature; its frame pictures are pic() entries
# too. Anything a layout, a table or the game code names that is not described here still gets a plain
# generated card (see fallback.py), with a warning in the build log: add an entry here to give it a look.
from paint import PALETTE

PICTURES = {}
ARMATURES = {}
# Entries that describe a file a second time: the later one wins and the build log says so, rather
# than two people adding the same picture at once breaking the build.
DUPLICATES = []


def pic(path, kind, **params):
    if path in PICTURES:
        DUPLICATES.append(path)
    PICTURES[path] = (kind, params)


def frame(image, duration=0.1, **transform):
    """One armature frame: a picture relative to the armature file's folder ("" shows nothing)."""
    f = {"image": image, "duration": round(duration, 4)}
    f.update({k: round(v, 3) if isinstance(v, float) else v for k, v in transform.items()})
    return f


def movement(name, frames, loop=False):
    return {"name": name, "loop": loop, "frames": frames}


def anim(path, name, movements):
    if path in ARMATURES:
        DUPLICATES.append(path)
    ARMATURES[path] = {"armature": name, "movements": movements}


COLOURS = ["none", "red", "yellow", "blue", "green", "purple"]
PET_COLOURS = COLOURS[1:]

# ---------------------------------------------------------------- the board

for c in COLOURS:
    pic("stage/stars/star_%s.png" % c, "star", colour=c)
    pic("stage/stars/star_%s_light.png" % c, "star", colour=c, light=True)
    pic("stage/stars/ball_%s.png" % c, "ball", colour=c)
    pic("stage/stars/fly_%s.png" % c, "fly", colour=c)
pic("stage/stars/vine_dead.png", "vine", live=False)
pic("stage/stars/vine_live.png", "vine", live=True)
pic("stage/stars/stump.png", "stump")
pic("stage/stars/bomb.png", "bomb")
pic("stage/stars/iron.png", "iron")
pic("stage/stars/diamond.png", "diamond")
pic("stage/stars/key.png", "key")
for level in (1, 2, 3):
    pic("stage/stars/stone_%d.png" % level, "stone", level=level)
pic("stage/yxjm_di2.png", "tile", size=52)
# The frame under the tiles: the 432-point board plus an 8-point rim.
pic("stage/yxjm_di1.png", "board", size=448, rim=8)
for name in ("star", "leaf", "wood", "fire", "diamond", "gold", "stone"):
    pic("stage/particles/spark_%s.png" % name, "spark", name=name)

# ---------------------------------------------------------------- stage screen

pic("stage/props/prop_reorder.png", "icon", emoji="🔀", size=64, disc="teal")
pic("stage/props/prop_brush.png", "icon", emoji="🖌", size=64, disc="orange")
pic("stage/props/prop_bomb.png", "icon", emoji="💣", size=64, disc="red")
pic("stage/ui/game_slider_2.png", "bar", width=240, height=16, colour="yellow")
pic("stage/ui/yxjm_hongbao1.png", "red_package", open=False)
pic("stage/ui/yxjm_hongbao2.png", "red_package", open=True)
pic("stage/ui/yxjm_wuxian.png", "text", text="\u221e", font_size=40, top=(255, 250, 200), bottom=(255, 180, 20),
    stroke=3, stroke_colour=(120, 50, 0))
pic("stage/ui/yxjm_xingxing.png", "scenery", shape="star", width=40, height=40)
pic("stage/game_win/sljm_logo.png", "logo", text="Stage Clear!", width=300, height=120, emoji="🏆")
pic("stage/pets/yxjm_defenshuangbei.png", "logo", text="Score \u00d72", width=280, height=100, colour="orange")

for i in range(6):
    pic("stage/star_explosion/common/baozatexiao_%d.png" % i, "burst", frame=i, frames=6)
anim("stage/star_explosion/common/baozatexiao.ExportJson", "baozatexiao", [
    movement("play", [frame("baozatexiao_%d.png" % i, 0.05) for i in range(6)] + [frame("", 0.02)]),
])

# Birth animations play over the new piece and are never taken away, so each ends on an empty frame.
pic("anim/born/ring.png", "flash", shape="ring")
pic("anim/born/leaves.png", "flash", shape="leaves")
pic("anim/born/smoke.png", "flash", shape="smoke")
pic("anim/born/glint.png", "flash", shape="glint")
pic("anim/born/glint_gold.png", "flash", shape="glint", colour="gold")


def _pop(image, scales, opacities, rotations=None, duration=0.06):
    rotations = rotations or [0] * len(scales)
    return [frame(image, duration, scale=s, opacity=o, rotation=r) for s, o, r in zip(scales, opacities, rotations)] + [frame("", 0.05)]


anim("anim/born_ball.ExportJson", "born_ball", [
    movement("born", _pop("born/ring.png", [0.3, 0.6, 0.9, 1.15, 1.35], [255, 240, 200, 130, 50]))])
anim("anim/born_vine.ExportJson", "born_vine", [
    movement("born", _pop("born/leaves.png", [0.4, 0.7, 0.95, 1.1, 1.2], [255, 255, 220, 140, 60], [0, 15, 30, 45, 60]))])
anim("anim/born_bomb.ExportJson", "born_bomb", [
    movement("born", _pop("born/smoke.png", [0.5, 0.8, 1.05, 1.2, 1.3], [230, 210, 170, 110, 40])
             [:-1] + _pop("born/glint_gold.png", [0.6, 0.9, 0.5], [255, 220, 120], duration=0.05))])
anim("anim/born_diamond.ExportJson", "born_diamond", [
    movement("born", _pop("born/glint.png", [0.2, 0.6, 1.0, 0.8, 0.4], [255, 255, 255, 200, 100], [0, 20, 45, 70, 90]))])
anim("anim/born_key.ExportJson", "born_key", [
    movement("born", _pop("born/glint_gold.png", [0.2, 0.6, 1.0, 0.8, 0.4], [255, 255, 255, 200, 100], [0, 20, 45, 70, 90]))])

# ---------------------------------------------------------------- pets

# id: (animal, colour, skill sign, what the skill does). Pet id = zodiac kind; colours as in the save rows.
PETS = {
    1: ("🐭", "red", "row", "Tap a star: clears its row around it"),
    2: ("🐮", "yellow", "column", "Tap a star: clears its column around it"),
    3: ("🐯", "blue", "👣", "Gives you more steps in this stage"),
    4: ("🐰", "green", "🎨", "Paints random stars in its own colour"),
    5: ("🐲", "purple", "🔥", "Multiplies the score for this round"),
    6: ("🐍", "red", "square", "Tap a star: clears the square around it"),
    7: ("🐴", "yellow", "💎", "Turns random stars into diamonds"),
    8: ("🐐", "blue", "🎲", "Clears random pieces all over the board"),
    9: ("🐵", "green", "⚡", "Tap a pet: fills up its energy"),
    10: ("🐓", "purple", "🌈", "The next new stars all come in its colour"),
    11: ("🐶", "red", "🔑", "Turns random stars into keys"),
    12: ("🐷", "yellow", "💤", "A cheerful friend who just likes to nap"),
}

for pid, (animal, colour, sign, desc) in PETS.items():
    pic("pets/pet_%d.png" % pid, "pet", emoji=animal, colour=colour, style="portrait")
    pic("pets/pet_%d_slot.png" % pid, "pet", emoji=animal, colour=colour, style="slot")
    pic("pets/skill_%d.png" % pid, "skill", symbol=sign, colour=colour)
    pic("pets/skill_desc_%d.png" % pid, "panel", width=300, height=64, colour="white", text=desc, radius=16, font_size=22)
    for style in ("body", "happy", "skill"):
        pic("anim/pet_%d/%s.png" % (pid, style), "pet", emoji=animal, colour=colour, style=style, size=96)
    body, happy, glow = "pet_%d/body.png" % pid, "pet_%d/happy.png" % pid, "pet_%d/skill.png" % pid
    # Movement 0 is the idle loop, so a layout that plays movement "0" shows the pet breathing.
    anim("anim/pet_%d.ExportJson" % pid, "pet_%d" % pid, [
        movement("standby", loop=True, frames=[
            frame(body, 0.2, y=0.0), frame(body, 0.2, y=1.5, scaleY=1.02),
            frame(body, 0.2, y=3.0, scaleY=1.035), frame(body, 0.2, y=1.5, scaleY=1.02)]),
        movement("move", frames=[
            frame(body, 0.08, y=-2.0, scaleX=1.08, scaleY=0.9), frame(happy, 0.1, y=10.0, rotation=-6.0),
            frame(happy, 0.1, y=16.0), frame(happy, 0.1, y=10.0, rotation=6.0),
            frame(body, 0.08, y=-2.0, scaleX=1.08, scaleY=0.9), frame(body, 0.1)]),
        movement("skill", frames=[
            frame(glow, 0.08, scale=1.0), frame(glow, 0.08, scale=1.12), frame(glow, 0.1, scale=1.22),
            frame(glow, 0.1, scale=1.12, opacity=230), frame(body, 0.1)]),
    ])

for c in PET_COLOURS:
    pic("pets/slot_bg_%s.png" % c, "slot_bg", colour=c)
    pic("pets/slot_frame_%s.png" % c, "frame", colour=c)
    pic("pets/color_%s.png" % c, "colour_badge", colour=c)
    pic("pets/level_digits_%s.png" % c, "digits", glyph_w=20, glyph_h=28, top=(255, 255, 255),
        bottom=PALETTE[c][1], stroke_colour=PALETTE[c][2], stroke=3)

pic("pet_img/zbjm_jianying.png", "silhouette", size=96)
pic("pet_skill_icon/zbjm_quan.png", "ring", size=56)
pic("pet/tips.png", "dot", size=28)
# Skill power on the tiger's and dragon's icons: ':' reads as '+' (more steps), ';' as '×' (score rate).
pic("num/ty_ziti6.png", "digits", glyph_w=18, glyph_h=26, chars="0123456789:;", shown="0123456789+\u00d7")

# ---------------------------------------------------------------- meta game

for name, emoji in (("diamond", "💎"), ("food", "🍖"), ("strength", "⚡")):
    pic("common/title_%s.png" % name, "icon", emoji=emoji, size=40, scale=0.9)

for amount, count in ((60, 1), (300, 2), (600, 3), (1200, 4)):
    pic("shop/diamond_%d.png" % amount, "icon", emoji="💎", size=100, count=count, scale=0.8)

for name, title, emoji, colour, count in (
        ("strength", "Strength Pack", "⚡", "yellow", 2), ("diamond", "Diamond Pack", "💎", "blue", 3),
        ("steps", "+5 Steps", "👣", "green", 1), ("pet", "Dragon Pack", "🐲", "purple", 1),
        ("food", "Food Pack", "🍖", "orange", 2), ("props", "Props Pack", "🧰", "teal", 1),
        ("pause", "Keep Going!", "🎁", "pink", 1)):
    pic("package/package_%s.png" % name, "package", title=title, emoji=emoji, colour=colour, count=count)

for name, emoji, disc, count in (
        ("strength", "⚡", "yellow", 1), ("strength_more", "⚡", "yellow", 2), ("diamond", "💎", "blue", 1),
        ("diamond_more", "💎", "blue", 3), ("food", "🍖", "orange", 1), ("food_more", "🍖", "orange", 2),
        ("pet", "🐾", "pink", 1)):
    pic("lottery/reward_%s.png" % name, "icon", emoji=emoji, size=90, disc=disc, count=count)
pic("lottery/cjjm_baoxiang1.png", "chest", open=False)
pic("lottery/cjjm_baoxiang2.png", "chest", open=True)
pic("lottery/cjjm_yaoshi.png", "key", size=48)

pic("thief/youxijiemian_sentou1.png", "thief", caught=False)
pic("thief/youxijiemian_sentou2.png", "thief", caught=True)

pic("ranking/phb_jinditiao.png", "bar", width=200, height=18, colour="gold")
pic("ranking/text_bk.png", "nine_slice", width=60, height=50)

pic("announcement/game_panel_1.png", "banner", width=480, height=44)
pic("announcement/game_picture_1.png", "text", text="Tap two or more touching stars of one colour!", emoji="⭐",
    font_size=22, height=36, stroke=2)
pic("announcement/game_picture_3.png", "text", text="Fully charged pets unleash their skills!", emoji="⚡",
    font_size=22, height=36, stroke=2)

pic("main_menu/bk/bj_pic_1.png", "scenery", shape="cloud", width=200, height=110)
pic("main_menu/bk/bj_pic_2.png", "scenery", shape="moon", width=120, height=120)
pic("main_menu/bk/bj_pic_3.png", "scenery", shape="planet", width=160, height=110)
pic("main_menu/bk/bj_pic_4.png", "scenery", shape="star", width=100, height=100)

# ---------------------------------------------------------------- tutorial

pic("guide/xszt_shouzi_0.png", "finger", pressed=False)
pic("guide/xszt_shouzi_1.png", "finger", pressed=True)
GUIDE_TEXTS = {
    1: "Tap Play to start your first stage!",
    2: "Your pets are ready. Tap Start!",
    3: "Tap two touching stars of the same colour.",
    4: "Your pet is charged! Tap it to use its skill.",
    5: "Now tap a star to aim the skill.",
    6: "Props help when you are stuck. Try them!",
    8: "No keys left? Diamonds open boxes too.",
    9: "Enter your name to join the ranking.",
    11: "Tap a box to open it.",
    12: "Now visit your pets and make them stronger.",
    13: "Switch colours to see more pets.",
    14: "Upgrade a pet to make its skill stronger.",
}
for gid, words in GUIDE_TEXTS.items():
    pic("guide/guide_text_%d.png" % gid, "bubble", text=words)

# ---------------------------------------------------------------- screens
# Pictures the screens' layouts name go here, one line each, for example:
#   pic("main_menu/btn_play.png", "button", text="Play", width=200, height=80, colour="green", emoji="▶")
#   pic("common/dialog_bg.png", "panel", width=400, height=300, colour="white", title="Paused")
#   pic("num/score_digits.png", "digits", glyph_w=18, glyph_h=26, chars="0123456789:", shown="0123456789/")

# Pre-stage, pet screen and lottery.
pic("pre_stage/pre_stage_bg.png", "panel", width=440, height=520, colour="blue", alpha=225)
pic("pre_stage/slot_bg_empty.png", "panel", width=110, height=110, colour="grey", radius=22)
pic("pre_stage/btn_start.png", "button", text="Start", width=200, height=76, colour="green", emoji="▶")
pic("pet/pet_info_bg.png", "panel", width=460, height=170, colour="blue", alpha=225)
pic("pet/pet_price_bg.png", "panel", width=320, height=130, colour="blue", alpha=225)
pic("pet/btn_prev.png", "button", width=64, height=72, colour="orange", emoji="◀")
pic("pet/btn_next.png", "button", width=64, height=72, colour="orange", emoji="▶")
pic("pet/btn_upgrade.png", "button", text="Upgrade", width=170, height=64, colour="green", emoji="⬆")
pic("pet/btn_buy.png", "button", text="Buy", width=170, height=64, colour="orange", emoji="💎")
pic("pet/btn_package.png", "button", text="Get pack", width=170, height=64, colour="purple", emoji="🎁")
pic("pet/package_mark.png", "icon", emoji="🎁", size=44)
pic("pet/btn_back.png", "button", text="Back", width=100, height=60, colour="grey")
pic("pet/fail_upgrade_bg.png", "panel", width=400, height=300, colour="white", title="Power up!",
    text="A pet of yours can level up now!", font_size=26)
pic("pet/btn_later.png", "button", text="Later", width=150, height=64, colour="grey")
pic("pet/btn_to_pets.png", "button", text="To pets", width=150, height=64, colour="green", emoji="🐾")
pic("lottery/lottery_bg.png", "panel", width=460, height=530, colour="purple", alpha=225)
pic("lottery/key_bar.png", "panel", width=120, height=48, colour="dark", radius=20)
pic("lottery/btn_open_all.png", "button", text="Open all", width=170, height=64, colour="orange", emoji="🔓")
pic("lottery/btn_pets.png", "button", text="Pets", width=130, height=64, colour="green", emoji="🐾")
# The lottery's key count is ":" + keys; the colon is drawn as a times sign.
pic("num/lottery_digits.png", "digits", glyph_w=20, glyph_h=28, chars="0123456789:", shown="0123456789\u00d7")

# Shared background, main menu, help, tutorial and the title bars.
pic("common/bk_simple.png", "banner", width=480, height=1040, colour="blue", alpha=255)
pic("common/bk_full.png", "banner", width=480, height=1040, colour="dark", alpha=255)
for _name, _emoji, _size in (("bird", "🐦", 56), ("balloon", "🎈", 64), ("butterfly", "🦋", 48)):
    pic("common/bk/%s_0.png" % _name, "icon", emoji=_emoji, size=_size, scale=0.9)
    pic("common/bk/%s_1.png" % _name, "icon", emoji=_emoji, size=_size, scale=0.9, angle=8.0)
    anim("common/bk/figure_%s.ExportJson" % _name, "figure_%s" % _name, [
        movement("drift", loop=True, frames=[
            frame("%s_0.png" % _name, 0.3, y=0.0), frame("%s_1.png" % _name, 0.3, y=4.0, scaleY=0.94),
            frame("%s_0.png" % _name, 0.3, y=6.0), frame("%s_1.png" % _name, 0.3, y=2.0, scaleY=0.94)]),
    ])
pic("main_menu/logo.png", "logo", text="Zodiac Stars", width=400, height=160, emoji="⭐")
pic("main_menu/btn_play.png", "button", text="Play", width=200, height=90, colour="green", emoji="▶")
pic("main_menu/btn_pet_package.png", "icon", emoji="🐲", size=96, disc="purple", caption="Pack")
pic("main_menu/bottom_bar.png", "banner", width=480, height=100, colour="dark", alpha=200)
for _name, _emoji, _disc, _caption in (
        ("setting", "⚙", "grey", None), ("mute", "🔊", "teal", None), ("sound", "🔇", "grey", None),
        ("help", "❓", "blue", None), ("rank", "🏆", "gold", "Rank"), ("shop", "🛒", "orange", "Shop"),
        ("lottery", "🎁", "pink", "Lucky"), ("pet", "🐾", "green", "Pets")):
    pic("main_menu/btn_%s.png" % _name, "icon", emoji=_emoji, size=80, disc=_disc, caption=_caption,
        scale=0.6 if _caption else 0.68)
pic("common/about_bg.png", "panel", width=400, height=480, colour="white", title="How to play",
    text="Tap touching stars of one colour to clear them. Reach the targets before the steps run out. "
         "Charged pets help you!")
pic("common/btn_ok.png", "button", text="OK", width=160, height=64, colour="green")
pic("guide/xszt_shou.png", "icon", emoji="👆", size=80, scale=0.8)
pic("guide/xszt_mascot.png", "icon", emoji="🦉", size=96, disc="yellow")
pic("common/title_bar.png", "banner", width=480, height=96, colour="dark", alpha=210)
pic("common/title_slot.png", "panel", width=112, height=42, colour="dark", border="grey", radius=20)
for _name, _caption in (("strength", "Strength"), ("food", "Food"), ("diamond", "Diamonds")):
    pic("common/title_%s_cap.png" % _name, "text", text=_caption, font_size=14, stroke=2)
pic("num/title_digits.png", "digits", glyph_w=16, glyph_h=24)
pic("common/btn_plus.png", "button", text="+", width=40, height=40, colour="green", font_size=28)
pic("common/bottom_bar.png", "banner", width=480, height=96, colour="dark", alpha=200)
pic("common/btn_home.png", "button", text="Home", width=128, height=60, colour="orange", emoji="🏠")

# Shop, gift packages, red package and thief dialogs, ranking panel, rows and name dialog.
pic("package/package_dialog_bg.png", "panel", width=400, height=520, colour="white", title="Special Offer")
pic("package/package_arrow.png", "icon", emoji="👇", size=56, scale=0.8)
pic("package/btn_buy.png", "button", text="Buy", width=190, height=72, colour="green", emoji="🛒")
pic("package/btn_close.png", "button", text="X", width=56, height=56, colour="red", font_size=30)
pic("shop/shop_bg.png", "panel", width=420, height=600, colour="blue", title="Shop", alpha=225)
pic("shop/shop_node_bg.png", "panel", width=350, height=110, colour="white", radius=20)
pic("shop/shop_diamond_sign.png", "icon", emoji="💎", size=30)
pic("shop/shop_price_sign.png", "text", text="Price", font_size=20, stroke=2)
pic("shop/btn_buy.png", "button", text="Buy", width=120, height=60, colour="orange")
pic("num/shop_digits.png", "digits", glyph_w=18, glyph_h=26)
pic("red_package/red_package_dialog_bg.png", "panel", width=360, height=420, colour="red", title="Red Package")
pic("red_package/red_package_reward_text.png", "text", text="You got", font_size=26, stroke=2)
pic("num/red_package_digits.png", "digits", glyph_w=22, glyph_h=32)
pic("red_package/btn_ok.png", "button", text="Take it", width=170, height=64, colour="green", emoji="🧧")
pic("thief/thief_dialog_bg.png", "panel", width=360, height=420, colour="white", title="Caught!")
pic("thief/thief_dialog_text.png", "text", text="The thief drops his loot!", font_size=22, stroke=2)
pic("thief/btn_ok.png", "button", text="Take loot", width=180, height=64, colour="green", emoji="🎁")
pic("ranking/ranking_bg.png", "panel", width=420, height=600, colour="purple", title="Ranking", alpha=225)
pic("ranking/node_player_bg.png", "panel", width=356, height=64, colour="orange", radius=16)
pic("ranking/node_common_bg.png", "panel", width=356, height=64, colour="blue", radius=16)
pic("ranking/stage_text.png", "text", text="Stage", font_size=18, stroke=2)
pic("ranking/percent_sign.png", "text", text="%", font_size=18, stroke=2)
pic("ranking/opponent_mark.png", "icon", emoji="🎯", size=36)
pic("num/ranking_digits.png", "digits", glyph_w=18, glyph_h=26)
pic("ranking/btn_reward.png", "button", text="Collect reward", width=240, height=64, colour="green", emoji="🎁")
pic("ranking/wait_spinner.png", "ring", size=80, thickness=6)
pic("ranking/wait_text.png", "text", text="Loading...", font_size=24, stroke=2)
pic("ranking/name_input_bg.png", "panel", width=380, height=320, colour="white", title="Your name")
pic("ranking/name_input_text.png", "text", text="Up to 4 letters or digits", font_size=20, stroke=2)
pic("ranking/btn_random.png", "button", width=70, height=56, colour="orange", emoji="🎲")
pic("ranking/btn_confirm.png", "button", text="OK", width=160, height=64, colour="green")

# Stage bars, prop buttons, target card, group bonus, result panels, pause and fail-hint dialogs.
# ':' and ';' come after the digits: the score separator reads '/', the count prefix reads '×'.
pic("num/stage_digits.png", "digits", glyph_w=18, glyph_h=26, chars="0123456789:;", shown="0123456789/\u00d7")
pic("num/result_digits.png", "digits", glyph_w=26, glyph_h=36, chars="0123456789:;", shown="0123456789/\u00d7")
INK = dict(top=(70, 70, 130), bottom=(40, 40, 90), stroke=2, stroke_colour=(255, 255, 255))
pic("stage/ui/text_stage.png", "text", text="Stage", font_size=22, stroke=2)
pic("stage/ui/text_steps.png", "text", text="Steps", font_size=22, stroke=2)
pic("stage/ui/text_reach_score.png", "text", text="Reach the score", font_size=28, **INK)
pic("stage/ui/text_and_clear.png", "text", text="and clear", font_size=28, **INK)
pic("stage/result/text_stage.png", "text", text="Stage", font_size=30, **INK)
pic("stage/result/text_pets_help.png", "text", text="These pets would help:", font_size=24, **INK)
pic("stage/ui/top_bg.png", "panel", width=480, height=208, colour="blue", radius=18, alpha=215)
pic("stage/ui/bottom_bg.png", "panel", width=480, height=150, colour="blue", radius=18, alpha=215)
pic("stage/ui/game_slider_1.png", "bar", width=244, height=20, track=True)
pic("stage/ui/target_bg.png", "panel", width=60, height=60, colour="white", radius=14, alpha=200)
pic("stage/ui/target_done.png", "icon", emoji="\u2705", size=30, scale=0.9)
pic("stage/ui/prop_bg.png", "panel", width=90, height=90, colour="white", radius=45, alpha=230)
pic("stage/ui/btn_pause.png", "button", width=72, height=72, colour="orange", emoji="\u23f8")
pic("stage/ui/erase_bonus_bg.png", "panel", width=300, height=110, colour="orange", radius=30, alpha=230)
pic("stage/ui/target_panel_bg.png", "panel", width=400, height=300, colour="white", title="Stage Targets")
pic("stage/result/win_bg.png", "panel", width=440, height=600, colour="white", title="Stage Clear!")
pic("stage/result/fail_bg.png", "panel", width=440, height=600, colour="white", title="Out of Steps")
pic("stage/result/rune_stone.png", "icon", emoji="\U0001f48e", size=48, disc="purple", scale=0.6)
pic("stage/result/chest_glow.png", "flash", shape="glint", colour="gold", size=180)
pic("stage/result/btn_continue.png", "button", text="Continue", width=220, height=72, colour="green", emoji="\u25b6")
pic("stage/result/btn_retry.png", "button", width=64, height=64, colour="blue", emoji="\U0001f501")
pic("stage/pause/pause_bg.png", "panel", width=400, height=520, colour="white", title="Paused")
pic("stage/pause/btn_buy.png", "button", text="Get the gift", width=220, height=64, colour="pink", emoji="\U0001f381")
pic("stage/pause/btn_resume.png", "button", text="Resume", width=220, height=72, colour="green", emoji="\u25b6")
pic("stage/pause/btn_mute.png", "button", width=80, height=72, colour="blue", emoji="\U0001f50a")
pic("stage/pause/btn_sound_on.png", "button", width=80, height=72, colour="grey", emoji="\U0001f507")
pic("stage/pause/btn_home.png", "button", width=80, height=72, colour="orange", emoji="\U0001f3e0")
pic("stage/pause/fail_hint_bg.png", "panel", width=400, height=360, colour="white", title="Try again!",
    text="Charge your pets by clearing stars of their colour, then tap a pet to use its skill. "
         "Props at the bottom help when you are stuck.", font_size=22)
pic("stage/pause/btn_ok.png", "button", text="Let's go", width=180, height=64, colour="green")
