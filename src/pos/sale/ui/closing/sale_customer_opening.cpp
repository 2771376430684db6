/*
 * Runs the customer dialog over the sale screen, either for the sale in progress or before one
 * starts. Both entry points build it on the caller's recording form with the same station context,
 * and run it through the caller's executaModal. A result other than Accepted counts as the cashier
 * having left.
 */
#include "pos/sale/ui/closing/sale_customer_opening.h"

#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"

namespace tavil::pos::fechamento {

TContextoCliente ContextoClienteTela(const TFormPrincipal &tela)
{
    TContextoCliente c;
    // A station without a document type set works as NFCE.
    c.tipoDocumento = TCFeDados::sTipoCFe.isEmpty() ? QStringLiteral("NFCE") : TCFeDados::sTipoCFe;
    c.arquivoIni = tela.Configuracoes.sArquivoIni;
    c.ufEmitente = TEmitente::UF;
    c.bImprimir_NFCe = tela.Configuracoes.bImprimir_NFCe;
    c.idFuncionario = tela.IdFuncionario;
    return c;
}

namespace {

bool NomeInformado(const TClienteAberto &cli)
{
    return !cli.nome.trimmed().isEmpty();
}

} // namespace

bool InformaClienteVenda(TFormPrincipal &tela, TGravacaoVenda &gravacao,
                         const std::function<int(QDialog &)> &executaModal, TDadosEnvio *envio)
{
    TFormFechamentoCliente dialogo(gravacao, ContextoClienteTela(tela), &tela);
    dialogo.bJaInformouCliente = NomeInformado(gravacao.Aberta.cliente);
    dialogo.executaModal = executaModal;
    if (executaModal(dialogo) != QDialog::Accepted)
        return false;
    // Copied only after a confirmation, so leaving the dialog keeps the caller's earlier choices;
    // a null envio drops them.
    if (envio)
        *envio = dialogo.DadosEnvio;
    return true;
}

QMap<QString, QVariant> ClienteAntesDaVenda(TFormPrincipal &tela, TGravacaoVenda &gravacao,
                                            const std::function<int(QDialog &)> &executaModal)
{
    TFormFechamentoCliente dialogo(gravacao, ContextoClienteTela(tela), &tela);
    dialogo.setInformaClienteAntesCupom(true);
    dialogo.setWindowTitle(QStringLiteral("Informe o cliente para a venda"));
    dialogo.executaModal = executaModal;
    const bool confirmado = executaModal(dialogo) == QDialog::Accepted;
    // The id is read after the dialog ran, from the sale itself. A confirmation that leaves it
    // below 1 gives the same empty map as a cancel.
    const int idCliente = gravacao.Aberta.cliente.idCliente;
    if (!confirmado || idCliente < 1)
        return {};
    return LinhaClienteFechamento(gravacao.Connection(), idCliente);
}

} // namespace tavil::pos::fechamento
