#pragma once

#include <QDialog>
#include <QStringList>

#include "shared/payments/tef/tef_clisitef.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;

// The small modal dialogs through which the TEF gestores ask the operator: a menu choice, a field value or
// an information choice. OK, Cancel and Retry end with mrOk, mrCancel and mrRetry (Retry goes back).
namespace tavil::shared::tef {

class TMenuCliSiTEF : public QDialog
{
    Q_OBJECT
public:
    explicit TMenuCliSiTEF(QWidget *parent = nullptr);
    QLabel *Panel1;
    QListWidget *ListBox1;
    QPlainTextEdit *Memo1;
    QSplitter *Splitter1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

protected:
    void showEvent(QShowEvent *event) override;
};

class TObtemCampoSitef : public QDialog
{
    Q_OBJECT
public:
    explicit TObtemCampoSitef(QWidget *parent = nullptr);
    QLabel *Panel1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
    int TamanhoMinimo = 0;
    int TamanhoMaximo = 0;
    TFscTEFDCliSiTefOperacaoCampo Operacao = tcString;
    int TipoCampo = 0;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TMenuCliDTEF : public QDialog
{
    Q_OBJECT
public:
    explicit TMenuCliDTEF(QWidget *parent = nullptr);
    QListWidget *ListBox1;
    QLabel *pnlInformacao;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void showEvent(QShowEvent *event) override;
};

class TBaneseObtemInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TBaneseObtemInfo(QWidget *parent = nullptr);
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QPushButton *BitBtn1;
};

} // namespace tavil::shared::tef
