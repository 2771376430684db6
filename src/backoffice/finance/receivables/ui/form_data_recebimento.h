#pragma once

#include <optional>

#include <QDate>
#include <QDialog>

#include "backoffice/finance/receivables/retorno/importacao_retorno.h"

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace tavil::backoffice {

// "Data de Recebimento": the payment date of a return file's titles, the file's own ("Data que consta no
// aquivo") or one typed for all ("Data", today when shown). OK refuses a date after today.
class TFormDataRecebimento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDataRecebimento(const QDate &hoje, QWidget *parent = nullptr);

    QDateEdit *dtpData;
    QRadioButton *rbAtual;
    QRadioButton *rbArquivo;
    QPushButton *btnOK;

    void btnOKClick();
    retorno::TDataEscolhida escolha() const;

private:
    QDate m_hoje;
};

// Shows the dialog modally; nullopt when it is closed without OK.
std::optional<retorno::TDataEscolhida> PerguntaDataRecebimento(QWidget *parent, const QDate &hoje);

} // namespace tavil::backoffice
