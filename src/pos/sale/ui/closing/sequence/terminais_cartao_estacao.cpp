// The station's card terminals for the closing's card step on the sale screen.
#include "pos/sale/ui/closing/sequence/terminais_cartao_estacao.h"

#include <memory>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "pos/payments/card_machines/ui/zoop_transacao.h"
#include "pos/payments/vfpe/ui/form_pagamento_cartao_pos_ce.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/emitente.h"
#include "pos/station/station_identity.h"
#include "shared/payments/acquirer/stone_settings.h"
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

// A brand or acquirer typed on the form and missing from its list joins it for the next cards.
void acrescenta(ClientDataSet &lista, const char *campoId, const QString &descricao)
{
    // Names are compared trimmed and in upper case, so "visa " finds "VISA" and adds no second
    // row. The name is also stored in this form.
    const QString d = descricao.trimmed().toUpper();
    if (d.isEmpty())
        return;
    // Record numbers start at 1. The search moves the list's current row and does not put it back:
    // it ends on the match or on the row added below.
    for (int i = 1; i <= lista.recordCount(); ++i) {
        lista.setRecNo(i);
        if (lista.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().toUpper() == d)
            return;
    }
    lista.append();
    // The id 0 marks a name that was typed and has no registration of its own.
    lista.fieldByName(QLatin1String(campoId)).setValue(0);
    lista.fieldByName(QStringLiteral("DESCRICAO")).setValue(d);
    lista.post();
}

} // namespace

// The lists of one card step, built when the first form needs them.
struct TTerminaisCartaoEstacao::TListas
{
    // The forms receive these datasets as raw pointers, so ownership stays here and the lists must
    // outlive every form that uses them.
    std::unique_ptr<ClientDataSet> bandeiras, administradoras;
    shared::pos::TListaConfigDaxo daxo;
};

TTerminaisCartaoEstacao::TTerminaisCartaoEstacao(QWidget &janela, TFormPrincipal &tela,
                                                 platform::db::Connection &conexao,
                                                 std::function<int(QDialog &)> executaModal)
    : m_janela(janela), m_tela(tela), m_conexao(conexao), m_executaModal(std::move(executaModal)),
      m_ini(tela.Configuracoes.sArquivoIni)
{
}

// Defined here because TListas is complete only in this file, and destroying m_listas needs the
// complete type.
TTerminaisCartaoEstacao::~TTerminaisCartaoEstacao() = default;

TTerminaisCartaoEstacao::TListas &TTerminaisCartaoEstacao::listas()
{
    // Built once and then shared by all the forms of this object, which is why a brand typed for
    // the first card is listed for the second. Registrations or Daxo settings changed meanwhile
    // are not read again. m_listas is set last, so a failure while loading leaves it empty and the
    // next call starts over.
    if (!m_listas) {
        auto l = std::make_unique<TListas>();
        l->bandeiras = shared::CriaListaBandeiras();
        l->administradoras = shared::CriaListaAdministradoras();
        l->daxo = shared::pos::LeConfigDaxo(m_conexao, m_tela.iCaixa);
        m_listas = std::move(l);
    }
    return *m_listas;
}

// One configured solution is enough. For Sitef and the dial TEF the sign is that the folder
// exists, for Stone a private key in the session, for Daxo at least one setting for the register.
// This tells only that something is set up, not that a terminal answers.
bool TTerminaisCartaoEstacao::TemSolucoes()
{
    // Loaded before the tests, so the lists are built even when the first folder already decides
    // the answer.
    const TListas &l = listas();
    return QDir(shared::pos::PastaClienteSitef(m_ini)).exists() || shared::pos::ZoopConfigurado(m_conexao) ||
           QDir(shared::pos::PastaTefDial(m_ini)).exists() ||
           !shared::acquirer::SessaoStone().chavePrivada.isEmpty() || !l.daxo.empty();
}

bool TTerminaisCartaoEstacao::EscolheModo(QString &modo, QString &tipoTEF)
{
    TListas &l = listas();
    shared::pos::TFormPagamentoCartao escolha(m_conexao, &m_janela);
    escolha.FsArqIni = m_ini;
    // The form points into the shared lists; it does not own the settings.
    escolha.FqryDaxo = &l.daxo;
    escolha.bZoopConfigurado = shared::pos::ZoopConfigurado(m_conexao);
    escolha.FExistePromoBin = FExistePromoBin;
    if (m_executaModal(escolha) != QDialog::Accepted)
        return false;
    // Both outputs are written only on acceptance; leaving the choice keeps the caller's values.
    modo = escolha.sTipoTransacao;
    tipoTEF = escolha.sTipoTEF;
    return true;
}

void TTerminaisCartaoEstacao::GravaTipoCartao(const QString &valor)
{
    shared::GravaParametroIni(m_ini, QStringLiteral("FECHAMENTO"), QStringLiteral("TIPOCARTAO"),
                              int(platform::FieldType::ftString), valor);
}

// A card row in Ceará: the row's dialog that registers the payment with the state's validator.
bool TTerminaisCartaoEstacao::PagaPOSValidador(fechamento::TCartaoPOS &cartao)
{
    TListas &l = listas();
    payments::TFormPagamentoCartaoPOSCE pos(m_conexao, &m_janela);
    pos.lbCartaoNum->setText(cartao.numeroCartao);
    pos.lbCartaoValor->setText(platform::FormatFloat(QStringLiteral("###,##0.00"), cartao.valor));
    pos.cValor = cartao.valor;
    pos.cValorIcms = cartao.baseIcms;
    pos.bEntrada = cartao.entrada;
    pos.cdsBandeiras = l.bandeiras.get();
    pos.cdsAdministradoras = l.administradoras.get();
    pos.sArqIni = m_ini;
    pos.sParcela = cartao.parcelaDocumento;
    pos.iCaixa = m_tela.iCaixa;
    // Up to here cartao was only read, so a cancelled dialog leaves the row untouched.
    if (m_executaModal(pos) != QDialog::Accepted)
        return false;
    cartao.operacao = pos.cbOperacao->currentText();
    cartao.parcelas = pos.cbParcelas->currentText();
    cartao.bandeira = pos.cbBandeira->currentText();
    cartao.administradora = pos.cbAdministradora->currentText();
    cartao.numAutorizacao = pos.edtNumAut->text();
    cartao.portador = pos.cbPortador->currentText();
    // This dialog gives the holder by name only. The id is reset so that one left from an earlier
    // attempt does not stay beside a new name.
    cartao.idPortador = 0;
    // The two ids tie the row to the payment registered with the validator; they are the part the
    // ordinary POS form does not return.
    cartao.idPagamentoVFPe = pos.idPagamento;
    cartao.idVFPe = pos.idVFPe;
    // Done after the acceptance, so names typed in a cancelled dialog do not enter the lists.
    acrescenta(*l.bandeiras, "ID_BANDEIRA", cartao.bandeira);
    acrescenta(*l.administradoras, "ID_ADMINISTRADORA", cartao.administradora);
    return true;
}

bool TTerminaisCartaoEstacao::PagaPOS(fechamento::TCartaoPOS &cartao)
{
    // Rows for the Ceará validator take their own dialog; nothing below applies to them.
    if (cartao.validadorCE)
        return PagaPOSValidador(cartao);
    TListas &l = listas();
    // Null when the parent window is not the closing hub. The form then gets no customer data, the
    // document is named NFC-e and the Stone printing stays off.
    auto *hub = dynamic_cast<fechamento::TFormFechamentoPagamento *>(&m_janela);
    shared::pos::TFormPagamentoCartaoPOS pos(m_conexao, &m_janela);
    pos.lbCartaoNum->setText(cartao.numeroCartao);
    pos.lbCartaoValor->setText(platform::FormatFloat(QStringLiteral("###,##0.00"), cartao.valor));
    pos.cValor = cartao.valor;
    pos.bEntrada = cartao.entrada;
    pos.bAceitarPIX = cartao.aceitaPIX;
    // The form knows this mode as "Daxo", while the card row carries "DAXO"; the other modes have
    // the same spelling on both sides.
    pos.sTipoTransacaoCartao = cartao.modo == QLatin1String("DAXO") ? QStringLiteral("Daxo") : cartao.modo;
    pos.qryDaxo = &l.daxo;
    pos.cdsBandeiras = l.bandeiras.get();
    pos.cdsAdministradoras = l.administradoras.get();
    if (hub) {
        const TClienteAberto &cliente = hub->gravacao().Aberta.cliente;
        pos.sNomeCliente = cliente.nome;
        pos.sEmailCliente = cliente.email;
        pos.sCpfCnpjCliente = cliente.cpfCnpj;
    }
    pos.sArqIni = m_ini;
    pos.sParcela = cartao.parcelaDocumento;
    pos.sNome_Doc = hub && hub->contexto().tipoDocumento == QLatin1String("SAT") ? QStringLiteral("SAT")
                                                                                 : QStringLiteral("NFC-e");
    pos.bEmiteSAT = hub && hub->contexto().tipoDocumento == QLatin1String("SAT");
    pos.iCaixa = m_tela.iCaixa;
    pos.sSerialInstalacao = SerialDoDiscoC();
    pos.sCNPJEmitente = TEmitente::CNPJ;
    // The Stone terminal prints the document only if everything agrees: not a SAT, mode STONE, the
    // last card, a hub, printing set for the station or chosen for this sale, and the station's
    // own setting. With two cards, the first has ultimoCartao false and prints nothing, so the
    // document does not come out before the payment is complete.
    pos.Stone2_0_ImprimeDocPOS = !pos.bEmiteSAT && cartao.modo == QLatin1String("STONE") &&
                                 cartao.ultimoCartao && hub &&
                                 (hub->contexto().bImprimir_NFCe || hub->DadosEnvio.Imprimir) &&
                                 m_tela.Configuracoes.Stone2_0_ImprimeDocPOS;
    if (m_executaModal(pos) != QDialog::Accepted)
        return false;
    cartao.operacao = pos.cbOperacao->currentText();
    cartao.parcelas = pos.cbParcelas->currentText();
    cartao.bandeira = pos.cbBandeira->currentText();
    // Taken from the form's own field, not from a combo box as in the validator's dialog.
    cartao.administradora = pos.sAdministradora;
    cartao.numAutorizacao = pos.edtNumAut->text();
    cartao.portador = pos.cbPortador->currentText();
    cartao.idPortador = pos.ID_Portador;
    cartao.serial = pos.edt_POSSerial->text();
    cartao.dataDebitoPreDatado = pos.Daxo_Dt_Debito_PreDatado;
    cartao.infManual = pos.POS_Stone_InfManual;
    // The pointer is null when the form has no Stone 2.0 data. Transactions are appended to those
    // already in the row, not put in their place.
    if (pos.Dados_Stone2_0)
        for (int i = 0; i < pos.Dados_Stone2_0->Count(); ++i) {
            const auto &d = pos.Dados_Stone2_0->getDados_Stone2_0(i);
            // The values are matched by position, so their order must follow the transaction's
            // fields: order, charge, Stone id, authorization, terminal serial, amount and brand.
            cartao.transacoes.push_back({d.Order_ID, d.Cobranca_ID, d.Stone_ID, d.AuthorizationCode,
                                         d.TerminalSerialNumber, d.Amount, d.SchemeName});
        }
    acrescenta(*l.bandeiras, "ID_BANDEIRA", cartao.bandeira);
    acrescenta(*l.administradoras, "ID_ADMINISTRADORA", cartao.administradora);
    return true;
}

bool TTerminaisCartaoEstacao::PagaZoop(Currency valor, fechamento::TRespostaZoop &r)
{
    // The settings are read again for each payment. This window is started by IniciaZoop itself
    // and does not pass through m_executaModal. A payment not approved leaves r untouched.
    const zoop::TResultadoZoop z = zoop::IniciaZoop(valor.toDouble(), zoop::LeConfigZoop(), &m_janela);
    if (!z.aprovado)
        return false;
    r.bandeira = z.bandeira;
    r.numTransacao = z.transacao;
    r.administradora = z.administradora;
    r.tipoOperacao = z.tipoOperacao;
    r.numParcelas = z.parcelas;
    return true;
}

// The process returned belongs to the TEF form, so the caller must not delete it nor use it after
// Finaliza.
shared::tef::TProcessoTEF *TTefCartoesEstacao::Inicia(const QString &tipoTEF)
{
    shared::tef::TFormTEF *tef = shared::tef::TFormTEF::IniciaTEF(tipoTEF, m_ini, true, &m_conexao);
    if (tef && tef->Processo().TEFAtivo())
        return &tef->Processo();
    // Reached when no form was created or when its TEF is not active. The form is closed here, so
    // a caller that gets null has nothing to finish.
    shared::tef::TFormTEF::FinalizaTEF();
    return nullptr;
}

void TTefCartoesEstacao::Finaliza()
{
    shared::tef::TFormTEF::FinalizaTEF();
}

int TValidadorPagamentosEstacao::EnviarPagamento(Currency baseIcms, Currency valor)
{
    // A SAT object is made for each call with the register's id, and the validator's return code
    // goes back to the caller as it is.
    sat::TSat sat(m_idCaixa, &m_conexao);
    return sat.EnviarPagamento(QStringLiteral("TEF"), baseIcms, valor);
}

int TValidadorPagamentosEstacao::EnviaStatusPagamento(const fechamento::TStatusPagamentoVFPe &v)
{
    sat::TSat sat(m_idCaixa, &m_conexao);
    // The values go by position, so a new field in TStatusPagamentoVFPe reaches the validator only
    // if it is also added here.
    return sat.EnviaStatusPagamento(v.idPagamento, v.codigoAutorizacao, v.bin, v.donoCartao, v.dataExpiracao,
                                    v.instituicaoFinanceira, v.parcelas, v.codigoPagamento, v.valor, v.tipo,
                                    v.ultimosQuatroDigitos, v.local);
}

void CancelaCartoesTEFDoHub(fechamento::TFormFechamentoPagamento &hub, fechamento::ITefCartoes *tef,
                            TFormPrincipal &tela, platform::db::Connection &conexao)
{
    // The station's TEF stands in when the caller passes none. It is local, which is enough
    // because partes is used only during the call below.
    TTefCartoesEstacao estacao(tela.Configuracoes.sArquivoIni, conexao);
    fechamento::TPartesCartoes partes;
    partes.tef = tef ? tef : &estacao;
    fechamento::CancelaCartoesTEF(hub.pagamentos(), partes);
}

} // namespace tavil::pos
