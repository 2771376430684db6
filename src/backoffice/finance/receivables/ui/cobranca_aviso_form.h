#pragma once

#include <QDialog>

#include "backoffice/finance/receivables/aviso_cobranca_email.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class TfrRichEditFormatado;
}

namespace tavil::backoffice {

// "E-mail de aviso de cobrança": one e-mail per customer of the listed receivables, framed by the company's
// subject, introduction and closing text, with the receivables' boleto PDFs attached.
class TFormCobranca_aviso : public QDialog
{
public:
    TFormCobranca_aviso(QWidget *parent, platform::db::Connection &conexao,
                        const QList<cobranca::TContaAviso> &contas);

    QTableWidget *grdContas;
    QLabel *lblLegenda;
    QLineEdit *edtAssunto;
    shared::TfrRichEditFormatado *frTexto;
    QPlainTextEdit *memRodape;
    QPushButton *btnEnviarEmails, *btnGravar;

    // The boleto PDFs of a receivable (the boleto window's GerarPDFBoleto by default) and its amount
    // updated with fine and interest (ValorAtualizadoComJuros by default).
    cobranca::TPDFsAviso GerarPDFBoleto;
    cobranca::TValorAtualizadoAviso ValorAtualizado;

    const QList<cobranca::TContaAviso> &contas() const { return m_contas; }
    void btnEnviarEmailsClick();
    void btnGravarClick();

private:
    platform::db::Connection &m_conexao;
    QList<cobranca::TContaAviso> m_contas;
};

// Installs the receivables browse's "Enviar aviso de vencimento de contas por e-mail"
// (EnviarAvisoEmailClick).
void InstalaAvisoCobrancaEmail();

} // namespace tavil::backoffice
