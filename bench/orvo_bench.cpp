// Times one Generate of a 254-character phrase into a result field that is nearly full, driven
// through the real main window, against inserting the same banner straight into a bare
// QPlainTextEdit that holds the same text. Prints the medians and their ratio.
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BannerText.h"
#include "ICurrentApplication.h"
#include "IMultiLineEdit.h"
#include "OrvaneDriver.h"
#include "QKOrvane.h"
#include "orvoQKMainFactory.h"

namespace {

const int runs = 101;
const int longestPhrase = 254;

// A phrase of letters only, so that every character has a glyph and types as one key.
QString phraseOf(int length) {
  QString phrase;
  for (int i = 0; i < length; ++i)
    phrase += QChar(u'A' + i % 26);
  return phrase;
}

int lengthOf(const QPlainTextEdit& edit) {
  return edit.document()->characterCount() - 1;
}

// Cuts the text back to `length` characters, with the cursor at the end.
void truncate(QPlainTextEdit& edit, int length) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(length);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  edit.moveCursor(QTextCursor::End);
}

// Fills the result field with banners, as many of the largest as fit and one smaller one, up to
// just under the room that one more largest banner needs.
void fillNearLimit(OrvaneDriver& driver) {
  const int bannerBytes = static_cast<int>(buildBannerText(std::string(longestPhrase, 'A')).size());
  const int room = static_cast<int>(IMultiLineEdit::defaultLimit) - bannerBytes;
  driver.typePhrase(phraseOf(longestPhrase));
  for (int n = room / bannerBytes; n > 0; --n)
    driver.pressGenerate();
  // A banner of g glyphs is 9 + 56 g bytes.
  driver.typePhrase(phraseOf((room % bannerBytes - 9) / 56));
  driver.pressGenerate();
}

// A bare editor like the field in everything that costs time: text, font, wrapping and size.
std::unique_ptr<QPlainTextEdit> bareCopyOf(const QPlainTextEdit& field) {
  auto bare = std::make_unique<QPlainTextEdit>();
  bare->setFont(field.font());
  bare->setLineWrapMode(field.lineWrapMode());
  bare->resize(field.size());
  bare->setPlainText(field.toPlainText());
  bare->moveCursor(QTextCursor::End);
  bare->show();
  return bare;
}

double millisecondsOf(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Medians {
  double generate;
  double insert;
};

// Times pairs of one Generate and one bare insert, each from the same nearly full text. The
// order within a pair alternates, since the second finds the font caches warm.
bool timePairs(OrvaneDriver& driver, QPlainTextEdit& bare, const QString& banner,
               Medians& medians) {
  QPlainTextEdit& field = *driver.bannerEdit();
  const int filled = lengthOf(field);
  std::vector<double> generateTimes, insertTimes;
  const auto generate = [&] {
    generateTimes.push_back(millisecondsOf([&] { driver.pressGenerate(); }));
  };
  const auto insert = [&] {
    insertTimes.push_back(millisecondsOf([&] {
      QTextCursor cursor(bare.document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(banner);
    }));
  };
  for (int run = 0; run < runs; ++run) {
    if (run % 2 == 0) {
      generate();
      insert();
    } else {
      insert();
      generate();
    }
    if (lengthOf(field) != filled + banner.size()) {
      std::fprintf(stderr, "Generate did not add one banner: %d characters, expected %d\n",
                   lengthOf(field), static_cast<int>(filled + banner.size()));
      return false;
    }
    truncate(field, filled);
    truncate(bare, filled);
    QCoreApplication::processEvents();
  }
  medians = {median(generateTimes), median(insertTimes)};
  return true;
}

} // namespace

int main(int argc, char** argv) {
  ICurrentApplication& application = ICurrentApplication::current();
  application.setArgs(argc, argv);
  application.setResourceLibrary("qkva_r3u");
  orvoQKMainFactory factory(15000);
  QKOrvane* window = factory.create();
  window->show();
  OrvaneDriver driver(window->widget());

  fillNearLimit(driver);
  const int filled = lengthOf(*driver.bannerEdit());
  driver.typePhrase(phraseOf(longestPhrase));
  const QString banner =
      QString::fromStdString(buildBannerText(phraseOf(longestPhrase).toStdString()));
  const auto bare = bareCopyOf(*driver.bannerEdit());

  Medians medians{};
  if (!timePairs(driver, *bare, banner, medians))
    return 1;
  std::printf("field holding %d of %lu characters, banner of %d bytes, median of %d runs\n",
              filled, IMultiLineEdit::defaultLimit, static_cast<int>(banner.size()), runs);
  std::printf("Generate through the window:   %8.3f ms  (target: under 50 ms)\n", medians.generate);
  std::printf("insert into a bare editor:     %8.3f ms\n", medians.insert);
  std::printf("ratio Generate / bare insert:  %8.2f   (target: at most 1.5)\n",
              medians.generate / medians.insert);
  window->hide();
  delete window;
  return 0;
}
