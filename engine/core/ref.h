// Intrusive reference counting (retain, release, autorelease) and the per-frame autorelease pool.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Base of every engine object that is shared by pointer. A new object starts with a count of 1
// owned by whoever made it; `create()` factories hand that reference to the autorelease pool, so
// the object dies at the end of the frame unless someone retains it.
class Ref {
 public:
  virtual ~Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  // Deletes the object when the count reaches 0.
  void release();
  // Releases once when the pool drains (after the current frame). Answers this for chaining.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// Holds one pending release per autorelease() call; the director drains it after every frame.
class AutoreleasePool final {
 public:
  static AutoreleasePool& instance();

  void addObject(Ref* object);
  // Releases every object once. Objects autoreleased while draining are released as well.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects_;
};

// Owning smart pointer for Ref objects: retains what it holds, releases on reset/destruction.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

  void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

namespace detail {
// Reaches a protected default constructor (classes that want to be made only through create()).
template <class T>
struct Constructible final : T {};

template <class T>
T* newObject() {
  if constexpr (std::is_default_constructible_v<T>) {
    return new T();
  } else {
    return new Constructible<T>();
  }
}
}  // namespace detail

// Builds a T (public or protected default constructor), runs its init() and autoreleases it;
// nullptr (and nothing leaked) when init fails.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
  T* object = detail::newObject<T>();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Same, with a named initialiser (`createWith<MoveTo>(&MoveTo::initWithDuration, 1.0f, pos)`).
template <class T, class Init, class... Args>
T* createWith(Init init, Args&&... args) {
  T* object = detail::newObject<T>();
  if (!(object->*init)(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
