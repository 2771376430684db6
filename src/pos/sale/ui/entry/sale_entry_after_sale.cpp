// The closing's after-sale sends and the promissory note over the sale screen's hub.
#include "pos/sale/ui/entry/sale_entry_after_sale.h"

#include "pos/nfce/nfce.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/shift/vouchers/sale_printouts.h"

namespace tavil::pos {

TImpressaoNoTerminal ImpressaoNoTerminal(const QString &modoCartao, const QString &tipoDocumento, bool temCartao,
                                         bool imprimeDocStone, const QString &imprimeDaxo)
{
    TImpressaoNoTerminal r;
    // The DAXO mode is compared without regard to case and holds for any document type, while
    // STONE must match exactly and is refused for a SAT. For example, mode "daxo" with " S " sets
    // daxo and leaves stone false.
    r.daxo = modoCartao.compare(QLatin1String("DAXO"), Qt::CaseInsensitive) == 0 &&
             imprimeDaxo.trimmed() == QLatin1String("S");
    r.stone = tipoDocumento != QLatin1String("SAT") && modoCartao == QLatin1String("STONE") && temCartao &&
              imprimeDocStone;
    return r;
}

bool ImprimeCupomNFCe(bool imprimeSempre, const fechamento::TDadosEnvio &e, const QString &ufEmitente)
{
    if (imprimeSempre || e.Imprimir)
        return true;
    // The state is trimmed and uppercased first, so " sc " counts as SC. Elsewhere a receipt
    // nobody asked to print stays unprinted, even when nothing was sent electronically.
    return ufEmitente.trimmed().toUpper() == QLatin1String("SC") && e.SemEnvioEletronico();
}

// The actions run after this returns. They hold the hub by reference and a copy of the context,
// whose connection is a plain pointer, so hub and connection must outlive the list.
void AcrescentaAcoesPosVenda(std::vector<fechamento::TAcaoPosVenda> &acoes, fechamento::TFormFechamentoPagamento &hub,
                             TContextoPosVenda c)
{
    acoes.push_back({QStringLiteral("WhatsApp/SMS"),
                     [&hub, c](const TDados_NF &venda) {
                         // The send options are read here and not at capture, so a change made
                         // during the confirmation counts. Without a novaNFCe factory nothing is
                         // sent.
                         const auto &e = hub.DadosEnvio;
                         if ((e.EnviaWhats || e.EnviaSMS) && c.novaNFCe)
                             c.novaNFCe()->EnviaWhats_Ou_SMS(
                                 venda.id_NFVenda, hub.gravacao().Aberta.cliente.celular, e.EnviaWhats,
                                 e.EnviaSMS, hub.sURL_SHORTENER_TOKEN);
                     },
                     true});
    acoes.push_back({QStringLiteral("E-mail"),
                     [&hub, c](const TDados_NF &venda) {
                         if (!hub.DadosEnvio.EnviaEmail)
                             return;
                         // A SAT document is mailed through TSat on the context's register and
                         // connection and needs no factory; any other type goes through novaNFCe
                         // and is skipped when that is empty.
                         if (c.tipoDocumento == QLatin1String("SAT")) {
                             sat::TSat sat(c.idPdv, c.conexao);
                             sat.EnviarEmailSat(venda.id_NFVenda);
                         } else if (c.novaNFCe) {
                             c.novaNFCe()->EnviarEmailNFCe(venda.id_NFVenda);
                         }
                     },
                     true});
    acoes.push_back({QStringLiteral("Mensageiro"),
                     [&hub, c](const TDados_NF &venda) {
                         if (hub.DadosEnvio.EnviaMsgMessenger && c.novaNFCe)
                             c.novaNFCe()->EnviarMsgMessenger(venda.id_NFVenda);
                     },
                     true});
    acoes.push_back({QStringLiteral("Nota Promissória"),
                     [&hub, c](const TDados_NF &venda) {
                         auto &g = hub.gravacao();
                         // A note needs both the request and at least one term instalment; with an
                         // empty prazo list nothing is printed.
                         if (!hub.bPromissoria || g.Aberta.parcelas.prazo.empty())
                             return;
                         const int idCliente = g.Aberta.cliente.idCliente;
                         ImprimeNotaPromissoria(*c.conexao, venda.id_NFVenda, idCliente,
                                                g.Aberta.parcelas.prazo, c.arquivoEstacao);
                     },
                     true});
}

} // namespace tavil::pos
