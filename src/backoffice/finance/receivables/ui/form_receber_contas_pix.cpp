/*
 * Asks the PIX query for paid charges and lets it work on the same list of receivables as the rest
 * of the form. The form supplies the settings, a choice of bank and a wait popup as callbacks,
 * then redraws the grid and, if a query took place, goes on as if OK had been clicked.
 */
#include <QComboBox>
#include <QPushButton>

#include "backoffice/finance/boleto/billing/carne.h"
#include "backoffice/finance/receivables/retorno/pagamentos_pix.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/ui/wait_popup.h"

// "QRCode PIX" of "Recebimento de contas": the paid PIX charges into the list.
namespace tavil::backoffice {

void TFormReceberContas::BitBtnqrCodeClick()
{
    retorno::TOpcoesPix opcoes;
    opcoes.configuracao = configuracaoPix ? configuracaoPix() : ConfiguracaoPixInstalacao(*m_conexao);
    opcoes.escolheConta = [this](const QStringList &contas) -> std::optional<QString> {
        shared::TFApresentaChavePIX f(this);
        f.selectFiltro = contas;
        f.setWindowTitle(QStringLiteral("Selecione um banco para a busca"));
        if (f.exec() != QDialog::Accepted || f.id_accountbank.trimmed().isEmpty())
            return std::nullopt;
        return f.id_accountbank.trimmed();
    };
    opcoes.aguarde = [](bool mostra, const QString &mensagem) {
        if (mostra)
            shared::uFuncoesKv::MostraAguarde(0, mensagem, false, false);
        else
            shared::FechaAguarde();
    };
    const retorno::TResultadoPix r = retorno::ConsultaPagamentosPix(m_lista, m_contexto, opcoes);
    // Closed here too, whatever the last aguarde call was, so no popup stays over the form.
    shared::FechaAguarde();
    atualizaGrade();
    if (!r.consultou)
        return;
    if (!r.contaBancaria.isEmpty()) {
        // An account that is not in the combo gives -1 and keeps the current choice.
        const int i = ComboBoxFormaPgto->findText(r.contaBancaria, Qt::MatchExactly);
        if (i >= 0)
            ComboBoxFormaPgto->setCurrentIndex(i);
    }
    BitBtnOKClick();
}

} // namespace tavil::backoffice
