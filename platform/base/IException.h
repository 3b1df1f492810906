#pragma once

#include <string>

// The library's exception family. A recoverable exception is one the user may retry. Its text is
// the host's text, UTF-8, so that it can name the host's files as they stand.
class IException {
public:
  enum Severity { unrecoverable, recoverable };

  explicit IException(std::string text, unsigned long errorId = 0,
                      Severity severity = unrecoverable)
      : message(std::move(text)), id(errorId), severity(severity) {}
  virtual ~IException() = default;

  const char* text() const { return message.c_str(); }
  unsigned long errorId() const { return id; }
  bool isRecoverable() const { return severity == recoverable; }
  virtual const char* name() const { return "IException"; }

private:
  std::string message;
  unsigned long id;
  Severity severity;
};

// A request that the object cannot carry out in its present state.
class IInvalidRequest : public IException {
public:
  using IException::IException;
  const char* name() const override { return "IInvalidRequest"; }
};

// An argument that the operation refuses.
class IInvalidParameter : public IException {
public:
  using IException::IException;
  const char* name() const override { return "IInvalidParameter"; }
};

// A file or resource that cannot be opened, read or written.
class IAccessError : public IException {
public:
  using IException::IException;
  const char* name() const override { return "IAccessError"; }
};
