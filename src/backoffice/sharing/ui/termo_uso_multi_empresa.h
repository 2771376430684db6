#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace tavil::backoffice {

// The terms of use of the sharing central. "ACEITO" opens the support article on the feature (setting
// ARTIGO_CENTRAL_COMPARTILHAMENTO of the installation settings; nothing is opened when it is empty) and
// closes with OK; "NÃO ACEITO" closes with Cancel. Acceptance is not stored here.
class TfrmTermoUsoMultiEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTermoUsoMultiEmpresa(QWidget *parent = nullptr);

    QTextEdit *Memo;
    QPushButton *btnAceito;
    QPushButton *btnNaoAceito;

    static QString TextoTermo();

private:
    void aceito();
};

} // namespace tavil::backoffice
