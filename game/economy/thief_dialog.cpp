// The thief dialog: confirming catches the thief, which pays its reward and sends it away.
#include "economy/thief_dialog.h"

#include "economy/thief_model.h"

namespace {
constexpr const char* kLayoutFile = "layout/thief_dialog.xml";
}

ThiefDialog* ThiefDialog::create() { return engine::createAndInit<ThiefDialog>(); }

bool ThiefDialog::init() { return initWithLayout(kLayoutFile); }

void ThiefDialog::onConfirmed() { ThiefModel::theModel()->triggerThief(); }
