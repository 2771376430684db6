#include "pos/shift/vouchers/voucher_printing.h"

#include <exception>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "pos/nfce/receipts/impressao.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

void mostraErro(const QString &texto)
{
    shared::MostraMensagem(QString(texto).replace(QLatin1String("[n]"), QLatin1String("\n")),
                           platform::MessageKind::Information);
}

} // namespace

void ImprimeNaEstacao(platform::db::Connection &conexao, const QString &arquivoEstacao,
                      const std::function<std::unique_ptr<platform::report::Report>()> &prepara, int copias,
                      const QString &documento)
{
    if (copias <= 0)
        return;
    try {
        const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
        impressao.VerificaImpressoraInstalada(documento);
        auto relatorio = prepara();
        fiscal::ImprimeNaSaidaDANFE(relatorio->prepared(), impressao.NomeImpressora, copias);
    } catch (const ErroImpressao &e) {
        mostraErro(e.texto());
    } catch (const std::exception &e) {
        mostraErro(QString::fromUtf8(e.what()));
    }
}

} // namespace tavil::pos
