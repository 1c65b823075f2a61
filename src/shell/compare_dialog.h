#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <array>

#include "app/app.h"
#include "app/compare_window.h"
#include "files/week_picture.h"
#include "shell/row_drop_down.h"

namespace kiremo::shell {

// A week drawn as its picture is, scaled to the widget.
class WeekPictureView : public QWidget {
 public:
  explicit WeekPictureView(QWidget* parent) : QWidget(parent) {}
  void Show(files::WeekPicture picture);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  files::WeekPicture picture_;
};

// The comparison window, not modal: the two weeks side by side with their
// legends, between them the table of measures with the better side marked,
// below the differences in words, and under each week the button that
// makes it the plan in the main window.
class CompareDialog : public QDialog {
 public:
  CompareDialog(app::App& app, QWidget* parent);
  // Shows the two plans, and the window if it is hidden.
  void ShowComparison(const app::ComparedPlans& plans);

 private:
  void ShowMeasures(const generator::Comparison& comparison);

  std::array<QLabel*, 2> titles_{};
  std::array<WeekPictureView*, 2> weeks_{};
  QTableWidget* measures_ = nullptr;
  QPlainTextEdit* differences_ = nullptr;
};

// The comparison window as the App sees it, made when it is first shown so
// that the main window holds no hidden dialog until then.
class CompareWindowOnDemand : public QObject, public app::CompareWindow {
 public:
  CompareWindowOnDemand(app::App& app, QWidget* window) : QObject(window), app_(app), window_(window) {}
  void ShowComparison(const app::ComparedPlans& plans) override;

 private:
  app::App& app_;
  QWidget* window_;
  CompareDialog* dialog_ = nullptr;
};

// "Karşılaştır…" in the menu "Dosya" before `before`, "Karşılaştırmaya
// ekle" on the result list's alternatives, and the comparison window that
// both open, handed to the App.
void AddComparison(QMenu& file, QAction* before, RowDropDown& results, app::App& app, QWidget* window);

}  // namespace kiremo::shell
