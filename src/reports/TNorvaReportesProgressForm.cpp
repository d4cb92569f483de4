/*
 * A small stay-on-top window that counts the rows a report reads and lets the user cancel.
 * StartProgress must come first, since it sets the range, caption and question and clears the
 * cancel state. Each StepProgress then emits Stepping and briefly runs the event loop with an
 * InputGate installed. During that, FormKeyDown and mousePressEvent can only set m_cancelAsked.
 * StepProgress then checks that flag, asks the question with the window hidden, and advances the
 * bar.
 */
#include "reports/TNorvaReportesProgressForm.h"

#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QProgressBar>

#include "ui_TNorvaReportesProgressForm.h"

namespace reports {

namespace {

const QString DefaultQuestion = QStringLiteral("Cancelar la impresión ?");
constexpr int TextLimit = 30;

// These are the kinds of event the gate drops; paint, timer and other events still pass to every
// window.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

// While the progress window takes its input, user input addressed to any other
// window is dropped: a report run leaves the rest of the program untouched.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget* form) : m_form(form) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }

    // Returns true to drop an event. A key press aimed at a widget of the main window has a
    // window() other than m_form, so it is swallowed rather than delayed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type()))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_form)
            return false;
        if (!widget && watched->isWindowType())
            return false; // the window system's own delivery, sent on to a widget
        return true;
    }

private:
    QWidget* m_form;
};

} // namespace

TNorvaReportesProgressForm::TNorvaReportesProgressForm(QWidget* parent)
    : TEForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      m_cancelQuestion(DefaultQuestion), m_ui(std::make_unique<Ui::TNorvaReportesProgressForm>()) {
    m_ui->setupUi(this);
    ProgressBar1 = m_ui->ProgressBar1;
    LabelCaption = m_ui->LabelCaption;
    ProgressBar2 = m_ui->ProgressBar2;
    LabelCaption2 = m_ui->LabelCaption2;
    // Both captions are given black text whatever the style's palette says.
    for (QLabel* caption : {LabelCaption, LabelCaption2}) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        caption->setPalette(palette);
    }
    resize(MinWidth, 40);
    SetSingleBar(false);
}

TNorvaReportesProgressForm::~TNorvaReportesProgressForm() = default;

void TNorvaReportesProgressForm::SetSingleBar(bool single) {
    m_singleBar = single;
    ProgressBar2->setVisible(!single);
    LabelCaption2->setVisible(!single);
    // The designed height, or what the bars and their captions need.
    layout()->activate();
    const int h =
        qMax(single ? SingleBarHeight : DoubleBarHeight, layout()->totalMinimumSize().height());
    setMinimumHeight(h);
    setMaximumHeight(h);
    resize(width(), h);
}

void TNorvaReportesProgressForm::StartProgress(int first, int last, bool percentMode,
                                               const QString& text, const QString& cancelQuestion,
                                               int step) {
    // When last is below first the range becomes empty instead of inverted, for example 0..0 for
    // first 0 and last -1. The caption still shows the raw m_last.
    ProgressBar1->setRange(first, std::max(first, last));
    m_last = last;
    m_step = step;
    m_cancelled = false;
    m_cancelAsked = false;
    m_cancelQuestion = cancelQuestion.isEmpty() ? DefaultQuestion : cancelQuestion;
    if (!text.isEmpty()) {
        LabelCaption->show();
        m_progressText = text.left(TextLimit);
    } else {
        LabelCaption->hide();
    }
    m_percentMode = percentMode;
    m_position = 0;
    ProgressBar1->setValue(ProgressBar1->minimum());
    showCaption();
}

void TNorvaReportesProgressForm::showCaption() {
    const QString count =
        m_percentMode ? QString::number(m_position) + QLatin1Char('%')
                      : QString::number(m_position) + QLatin1Char('/') + QString::number(m_last);
    LabelCaption->setText(m_progressText + QLatin1Char(' ') + count);
    // The caption is repainted at once because the report keeps the event loop busy between steps.
    LabelCaption->repaint();
}

void TNorvaReportesProgressForm::takeInput() {
    // The gate lives only for this processEvents call, so input queued for other windows during
    // the run is discarded.
    InputGate gate(this);
    QCoreApplication::processEvents();
}

bool TNorvaReportesProgressForm::StepProgress(int amount) {
    // Once the user has cancelled, no event is taken and no signal is sent again.
    if (m_cancelled)
        return false;
    emit Stepping(m_position);
    takeInput();
    if (m_cancelAsked) {
        m_cancelAsked = false;
        hide();
        if (platform::confirm(parentWidget(), m_cancelQuestion)) {
            m_cancelled = true;
            return false;
        }
        show();
    }
    // The position counts from the range's minimum and the bar is clamped to it. With range 10..20
    // and position 15 the bar shows 20, while the caption reads 15/20.
    m_position += amount;
    ProgressBar1->setValue(std::clamp(ProgressBar1->minimum() + m_position, ProgressBar1->minimum(),
                                      ProgressBar1->maximum()));
    showCaption();
    return true;
}

bool TNorvaReportesProgressForm::FormKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        m_cancelAsked = true;
    // Every other key is taken and dropped: the window has nothing to type into.
    return true;
}

void TNorvaReportesProgressForm::mousePressEvent(QMouseEvent* event) {
    // Only a left click asks to cancel; accepting the event keeps it from reaching the parent.
    if (event->button() == Qt::LeftButton)
        m_cancelAsked = true;
    event->accept();
}

} // namespace reports
