/*
 * Installs the toolkit's translations on the running application, then builds stock dialog widgets
 * and searches their label and button texts for Chinese.
 */
#include "platform/toolkit_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {

QStringList Texts(const QWidget& dialog) {
  QStringList texts;
  // findChildren searches recursively, so texts inside nested widgets such as a button box are
  // collected too.
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
  return texts;
}

// The toolkit's own dialogs speak Chinese whatever the desktop's language.
TEST(ToolkitTranslations, TheColourDialogAndItsButtonsAreInChinese) {
  ASSERT_TRUE(InstallToolkitTranslations(*QCoreApplication::instance()));
  QColorDialog dialog;
  const QStringList texts = Texts(dialog);
  // Matches whole strings, so the mnemonic's & must be spelled out.
  for (const char* english : {"&Basic colors", "&Custom colors", "Cancel", "OK"})
    EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
  // filter matches substrings, so a text like "取消(&C)" still counts.
  for (const char* chinese : {"基本颜色", "取消", "确定"})
    EXPECT_TRUE(texts.filter(QString::fromUtf8(chinese)).size() > 0)
        << chinese << " in " << texts.join(QLatin1Char('|')).toStdString();

  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_TRUE(buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
}

}  // namespace
