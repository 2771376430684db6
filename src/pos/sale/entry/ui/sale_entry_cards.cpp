// The station's card terminals for the closing's card step on the sale screen.
#include "pos/sale/entry/ui/sale_entry_cards.h"

#include <memory>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>

#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "pos/payments/card_machines/ui/zoop_transacao.h"
#include "pos/sale/closing/ui/closing_hub_form.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/solucoes_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/registrations/card_registrations.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

// Zoop counts as configured only when both parameters hold text; a value of spaces is the same as
// an empty one.
bool zoopConfigurado(platform::db::Connection &conexao)
{
    return !shared::LeParametro(conexao, QStringLiteral("ZOOP_SELLER_ID")).trimmed().isEmpty() &&
           !shared::LeParametro(conexao, QStringLiteral("ZOOP_PUBLISHABLE_KEY")).trimmed().isEmpty();
}

// A brand or acquirer typed on the form and missing from its list joins it for the next cards.
void acrescenta(ClientDataSet &lista, const char *campoId, const QString &descricao)
{
    // Names are compared trimmed and in capitals, so " visa " finds an existing VISA and adds
    // nothing.
    const QString d = descricao.trimmed().toUpper();
    if (d.isEmpty())
        return;
    // Record numbers start at 1. The scan moves the list's cursor and does not put it back: it
    // ends on the match or on the new row.
    for (int i = 1; i <= lista.recordCount(); ++i) {
        lista.setRecNo(i);
        if (lista.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().toUpper() == d)
            return;
    }
    lista.append();
    // Typed names are stored with id 0 and several rows may share it, so the description is what
    // tells them apart.
    lista.fieldByName(QLatin1String(campoId)).setValue(0);
    lista.fieldByName(QStringLiteral("DESCRICAO")).setValue(d);
    lista.post();
}

// The lists of one card step, built when the first POS form opens.
struct TListasCartao
{
    // Both pointers stay null until carregaListas has run, so a hook must call it before handing
    // the lists to a form.
    std::unique_ptr<ClientDataSet> bandeiras, administradoras;
    shared::pos::TListaConfigDaxo daxo;
    bool lidas = false;
};

} // namespace

// Fills only the hooks still empty. The hooks hold references to the window, the main screen and
// the connection, so these must outlive them; the ini path and executaModal are copied in.
void GanchosCartoesEstacao(fechamento::TGanchosCartoes &c, QWidget &janela, TFormPrincipal &tela,
                           platform::db::Connection &conexao, const std::function<int(QDialog &)> &executaModal)
{
    const QString ini = tela.Configuracoes.sArquivoIni;
    // Shared by the hooks that capture it, also after the hook set is copied, so the lists last as
    // long as one of those hooks does and a name added for one card is there for the next.
    auto listas = std::make_shared<TListasCartao>();
    const auto carregaListas = [listas, &conexao, &tela] {
        if (listas->lidas)
            return;
        listas->bandeiras = shared::CriaListaBandeiras();
        listas->administradoras = shared::CriaListaAdministradoras();
        listas->daxo = shared::pos::LeConfigDaxo(conexao, tela.iCaixa);
        // Set last, so a load that throws is tried again on the next call.
        listas->lidas = true;
    };
    // One source is enough: the SiTef folder, the Zoop parameters, the dial TEF folder, a Stone
    // key or a Daxo row. The lists are loaded first because the last test reads the Daxo rows.
    if (!c.temSolucoes)
        c.temSolucoes = [ini, &conexao, &tela, listas, carregaListas] {
            carregaListas();
            return QDir(shared::pos::PastaClienteSitef(ini)).exists() || zoopConfigurado(conexao) ||
                   QDir(shared::pos::PastaTefDial(ini)).exists() ||
                   !tela.Configuracoes.sStone2_0_ChavePrivada.isEmpty() || !listas->daxo.empty();
        };
    if (!c.escolheModo)
        c.escolheModo = [ini, &conexao, &janela, executaModal, listas, carregaListas](QString &modo, QString &tipoTEF) {
            carregaListas();
            shared::pos::TFormPagamentoCartao escolha(conexao, &janela);
            escolha.FsArqIni = ini;
            // The form points into the shared lists and makes no list of its own; listas is
            // captured by the hook, so the rows outlive the dialog.
            escolha.FqryDaxo = &listas->daxo;
            escolha.bZoopConfigurado = zoopConfigurado(conexao);
            // On a cancelled choice modo and tipoTEF keep the values the caller passed.
            if (executaModal(escolha) != QDialog::Accepted)
                return false;
            modo = escolha.sTipoTransacao;
            tipoTEF = escolha.sTipoTEF;
            return true;
        };
    if (!c.gravaTipoCartao)
        c.gravaTipoCartao = [ini](const QString &valor) {
            shared::GravaParametroIni(ini, QStringLiteral("FECHAMENTO"), QStringLiteral("TIPOCARTAO"),
                                      int(platform::FieldType::ftString), valor);
        };
    if (!c.iniciaTEF)
        c.iniciaTEF = [ini, &conexao](const QString &tipoTEF) -> shared::tef::TProcessoTEF * {
            shared::tef::TFormTEF *tef = shared::tef::TFormTEF::IniciaTEF(tipoTEF, ini, true, &conexao);
            // What is returned is the process inside the TEF form, not a copy. A form that came up
            // without an active TEF is finished before null is returned, so the caller has nothing
            // to close after a failure.
            if (tef && tef->Processo().TEFAtivo())
                return &tef->Processo();
            shared::tef::TFormTEF::FinalizaTEF();
            return nullptr;
        };
    if (!c.finalizaTEF)
        c.finalizaTEF = [] { shared::tef::TFormTEF::FinalizaTEF(); };
    if (!c.pagaPOS)
        c.pagaPOS = [ini, &conexao, &janela, &tela, executaModal, listas,
                     carregaListas](fechamento::TCartaoPOS &cartao) {
            carregaListas();
            // The cast gives null when the window is not the closing hub. The form then gets no
            // customer, names the document NFC-e and does not print it on the terminal.
            auto *hub = dynamic_cast<fechamento::TFormFechamentoPagamento *>(&janela);
            shared::pos::TFormPagamentoCartaoPOS pos(conexao, &janela);
            pos.setWindowTitle(cartao.numeroCartao);
            pos.cValor = cartao.valor;
            pos.bEntrada = cartao.entrada;
            pos.bAceitarPIX = cartao.aceitaPIX;
            // Only DAXO is respelled for the form; the other modes pass unchanged.
            pos.sTipoTransacaoCartao = cartao.modo == QLatin1String("DAXO") ? QStringLiteral("Daxo") : cartao.modo;
            pos.qryDaxo = &listas->daxo;
            pos.cdsBandeiras = listas->bandeiras.get();
            pos.cdsAdministradoras = listas->administradoras.get();
            pos.cdsCliente = hub ? &hub->gravacao().cdsCliente : nullptr;
            pos.sArqIni = ini;
            pos.sNome_Doc = hub && hub->contexto().tipoDocumento == QLatin1String("SAT") ? QStringLiteral("SAT")
                                                                                         : QStringLiteral("NFC-e");
            pos.bEmiteSAT = hub && hub->contexto().tipoDocumento == QLatin1String("SAT");
            pos.iCaixa = tela.iCaixa;
            // The terminal prints the document only when every condition holds: not a SAT sale,
            // STONE mode, the last card, a hub that prints the NFC-e and the station's own
            // setting. With two cards, the first one does not print it.
            pos.Stone2_0_ImprimeDocPOS = !pos.bEmiteSAT && cartao.modo == QLatin1String("STONE") &&
                                         cartao.ultimoCartao && hub && hub->contexto().bImprimir_NFCe &&
                                         tela.Configuracoes.Stone2_0_ImprimeDocPOS;
            // Nothing has been written to cartao before this point, so a cancelled form leaves it
            // as it was.
            if (executaModal(pos) != QDialog::Accepted)
                return false;
            cartao.operacao = pos.cbOperacao->currentText();
            cartao.parcelas = pos.cbParcelas->currentText();
            cartao.bandeira = pos.cbBandeira->currentText();
            cartao.administradora = pos.sAdministradora;
            cartao.numAutorizacao = pos.edtNumAut->text();
            cartao.portador = pos.cbPortador->currentText();
            cartao.idPortador = pos.ID_Portador;
            cartao.serial = pos.edt_POSSerial->text();
            cartao.dataDebitoPreDatado = pos.Daxo_Dt_Debito_PreDatado;
            cartao.infManual = pos.POS_Stone_InfManual;
            // Dados_Stone2_0 may be null when the form collected no such data. The entries are
            // added after those cartao already holds; they do not replace them.
            if (pos.Dados_Stone2_0)
                for (int i = 0; i < pos.Dados_Stone2_0->Count(); ++i) {
                    const auto &d = pos.Dados_Stone2_0->getDados_Stone2_0(i);
                    cartao.transacoes.push_back(
                        {d.Order_ID, d.Cobranca_ID, d.Stone_ID, d.AuthorizationCode, d.TerminalSerialNumber, d.Amount,
                         d.SchemeName});
                }
            // Runs only after a confirmed form. These are the same lists the form was given, so
            // the next card's form offers the typed brand and acquirer.
            acrescenta(*listas->bandeiras, "ID_BANDEIRA", cartao.bandeira);
            acrescenta(*listas->administradoras, "ID_ADMINISTRADORA", cartao.administradora);
            return true;
        };
    // The Ceará payment validator through the register's SAT (the closing uses it only on such a station).
    if (!c.validadorVFPe.enviarPagamento)
        c.validadorVFPe.enviarPagamento = [&tela, &conexao](Currency baseIcms, Currency valor) {
            // Each call builds its own TSat for this register, so the payment and its later status
            // share no object; the status is tied to the payment by v.idPagamento.
            sat::TSat sat(tela.iCaixa, &conexao);
            return sat.EnviarPagamento(QStringLiteral("TEF"), baseIcms, valor);
        };
    if (!c.validadorVFPe.enviaStatusPagamento)
        c.validadorVFPe.enviaStatusPagamento = [&tela, &conexao](const fechamento::TStatusPagamentoVFPe &v) {
            sat::TSat sat(tela.iCaixa, &conexao);
            return sat.EnviaStatusPagamento(v.idPagamento, v.codigoAutorizacao, v.bin, v.donoCartao, v.dataExpiracao,
                                            v.instituicaoFinanceira, v.parcelas, v.codigoPagamento, v.valor, v.tipo,
                                            v.ultimosQuatroDigitos, v.local);
        };
    if (!c.pagaZoop)
        c.pagaZoop = [&janela](Currency valor, fechamento::TRespostaZoop &r) {
            const zoop::TResultadoZoop z = zoop::IniciaZoop(valor.toDouble(), zoop::LeConfigZoop(), &janela);
            // A refused payment returns before r is touched.
            if (!z.aprovado)
                return false;
            r.bandeira = z.bandeira;
            r.numTransacao = z.transacao;
            r.administradora = z.administradora;
            r.tipoOperacao = z.tipoOperacao;
            r.numParcelas = z.parcelas;
            return true;
        };
}

void CancelaCartoesTEFDoHub(fechamento::TFormFechamentoPagamento &hub, fechamento::TGanchosCartoes c,
                            TFormPrincipal &tela, platform::db::Connection &conexao,
                            const std::function<int(QDialog &)> &executaModal)
{
    // The hook set came by value, so the defaults added here, which refer to this hub, do not
    // reach the caller's set. Hooks the caller had already chosen still win. The cancelling must
    // come after, since it goes through these hooks.
    GanchosCartoesEstacao(c, hub, tela, conexao, executaModal);
    fechamento::CancelaCartoesTEF(hub.pagamentos(), c);
}

} // namespace tavil::pos
