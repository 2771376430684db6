#pragma once

#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::shared {

// "Relatório de e-mails enviados": the e-mails the SMTP sending recorded in the period, grouped by customer,
// with the subject, recipients, message and attachments as the four boxes say.
class TfmRelEmails : public TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfmRelEmails(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chkExibeAnexos;
    QCheckBox *chkExibeDestinatarios;
    QCheckBox *chkExibeAssunto;
    QCheckBox *chkExibeMensagem;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    struct TLinha
    {
        QString cliente, momento, assunto, destinatarios, mensagem, anexos;
    };
    std::vector<TLinha> m_linhas;
    void montaDados();
};

// The report in the form registry ("TfmRelEmails").
void InstalaRelatorioEmails();

} // namespace tavil::shared
