// The closing hub's confirm on the sale screen: the closing sequence over the open sale, with the
// program's issuing (the NFC-e sent to the tax authority, the CF-e to the SAT), the drawer and the
// supervisor prompt, and the screen's sale closed once it was recorded.
#include <QVariant>

#include "platform/db/query.h"
#include "pos/closing/sequence/ui/hub_confirmation.h"
#include "pos/closing/ui/supervisor_form.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/station_identity.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/system/program_values.h"

namespace tavil::pos {

void TRegistroVendaTela::ConfirmaFechamento(fechamento::TFormFechamentoPagamento &hub)
{
    if (!m_tela || !m_venda || !m_venda->aberta())
        return;
    TFormPrincipal &tela = *m_tela;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    fechamento::TGanchosSequencia g = ganchosSequencia;
    const auto novaNFCe = [this, &conexao] {
        auto n = std::make_unique<TNFCe>(nullptr, &conexao);
        if (configuraNFCe)
            configuraNFCe(*n);
        return n;
    };
    if (!g.enviaNFCe)
        g.enviaNFCe = [novaNFCe](const nfce::TDados_NF &venda, bool) {
            return novaNFCe()->EnviarNFCe(venda.id_NFVenda);
        };
    if (!g.consultaSituacao)
        g.consultaSituacao = [novaNFCe, &conexao](const nfce::TDados_NF &venda) {
            // The key the send stored (the sale id while it has none), then the status the query wrote.
            const auto le = [&conexao, &venda](const char *campo) {
                platform::db::Query q(conexao, QStringLiteral("select %1 from TB_NFE where ID_NFVENDA = :ID")
                                                   .arg(QLatin1String(campo)));
                q.param(QStringLiteral("ID")).setInteger(venda.id_NFVenda);
                q.open();
                return q.eof() ? QString() : q.field(0).asString().trimmed();
            };
            QString chave = le("ID_NFE");
            if (chave.isEmpty())
                chave = QString::number(venda.id_NFVenda);
            novaNFCe()->ConsultaNFCe(chave, venda.id_NFVenda);
            return le("STATUS");
        };
    if (!g.enviaCFe)
        g.enviaCFe = [&tela, &conexao](const nfce::TDados_NF &venda, platform::Currency total) {
            sat::TSat sat(tela.iCaixa, &conexao);
            return sat.EnviarVenda(venda.id_NFVenda, total);
        };
    if (!g.abreGaveta)
        g.abreGaveta = [&tela] { tela.AbreGaveta(false); };
    if (!g.autorizaSupervisor)
        g.autorizaSupervisor = [this, &tela, &conexao] {
            TFormSenhaSupervisor senha(conexao, &tela);
            executaModal(senha);
            return senha.senhaValida();
        };
    if (!g.cupomAberto)
        g.cupomAberto = [&tela](bool aberto) {
            // Only the screen here: the hub still reads the sale's recording, which goes when it closes.
            if (aberto)
                return;
            tela.bCupomAberto = false;
            tela.CupomAberto(false);
        };
    fechamento::ConfirmaPeloHub(hub, std::move(g), [&tela](fechamento::TSequenciaFechamento &s) {
        s.idPdv = tela.iCaixa;
        s.idFuncionario = tela.IdFuncionario;
        s.serialEstacao = SerialDoDiscoC();
        s.build = shared::VersaoBuildAtual();
        s.bloqueiaDescontoPromocao = tela.FBloqueiaDescontoPromocao;
    });
}

} // namespace tavil::pos
