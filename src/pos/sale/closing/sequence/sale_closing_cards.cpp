// The card step of the closing: the card mode, the TEF, Zoop and POS roads, the acquirer's split rows, the
// promotion restricted to card BINs and the TEF transactions settled after the recording.
#include "pos/sale/closing/sequence/sale_closing_cards.h"

#include <cmath>
#include <exception>

#include "platform/db/query.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using shared::tef::TProcessoTEF;
using shared::tef::TResposta_TEF;

namespace {

const QString kPix = QStringLiteral("Pagamento Instantâneo (PIX)");
const QString kPixBanco = QStringLiteral("Conexão Itaú (PIX)");

void naoDisponivel()
{
    shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
}

int inteiro(ClientDataSet &p, const char *campo)
{
    return int(p.fieldByName(QLatin1String(campo)).asInteger());
}

QString texto(ClientDataSet &p, const char *campo)
{
    return p.fieldByName(QLatin1String(campo)).asString();
}

void poe(ClientDataSet &p, const char *campo, const QVariant &v)
{
    p.fieldByName(QLatin1String(campo)).setValue(v);
}

void poeValor(ClientDataSet &p, const char *campo, Currency v)
{
    p.fieldByName(QLatin1String(campo)).setValue(QVariant::fromValue(v));
}

// A terminal's reward discount into the sale's discount (taken back with a negative amount).
void somaDescontoNota(nfce::TfrmNFCeGravacao &g, Currency v)
{
    ClientDataSet &n = g.cdsNota;
    n.edit();
    poeValor(n, "TOTAL_DESC", n.fieldByName(QStringLiteral("TOTAL_DESC")).asCurrency() + v);
    n.post();
}

// A card the terminal already took: credit, debit or the terminal's PIX.
bool cartaoTomado(ClientDataSet &p)
{
    const int forma = inteiro(p, "ID_FORMAPAG");
    return forma == 3 || forma == 4 || (texto(p, "DESCRICAO") == kPix && inteiro(p, "CARTAOFORMA_ENVIO") == 1);
}

int contaCartoes(ClientDataSet &p)
{
    int n = 0;
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        n += inteiro(p, "ID_FORMAPAG") == 0 || cartaoTomado(p) ? 1 : 0;
    }
    return n;
}

// The sub-index of a split row: the first decimal of its sequence.
int subIndice(ClientDataSet &p)
{
    const double s = p.fieldByName(QStringLiteral("SEQUENCIA")).asFloat();
    return int(std::lround((s - std::floor(s)) * 10.0)) % 10;
}

// The hub's form of the id (its description), or of the tax code "17" for PIX.
struct TForma
{
    int id = 0;
    QString idNfce, descricao;
};

TForma formaPorId(TPagamentosFechamento &pag, int id, const QString &padrao)
{
    if (const TFormaPagamento *f = pag.FormaPorId(id))
        return {f->id, f->idNfce, f->descricao};
    return {id, QString(), padrao};
}

// The PIX form a terminal's PIX answer moves its row to: the plain PIX form, never the bank connection's
// (also code "17"), which would place a bank order for money already taken.
TForma formaPIX(TPagamentosFechamento &pag)
{
    if (const TFormaPagamento *f = pag.FormaPorDescricao(kPix))
        return {f->id, f->idNfce, f->descricao};
    for (const TFormaPagamento &f : pag.qryPag)
        if (f.idNfce.trimmed() == QLatin1String("17") && f.descricao.trimmed() != kPixBanco)
            return {f.id, f.idNfce, f.descricao};
    platform::db::Query q(pag.gravacao().Connection(),
                          QStringLiteral("select first 1 ID_FMANFCE, DESCRICAO from TB_FORMA_PAGTO_NFCE where "
                                         "ID_NFCE = :N and DESCRICAO is distinct from :BANCO order by ID_FMANFCE"));
    q.param(QStringLiteral("N")).setString(QStringLiteral("17"));
    q.param(QStringLiteral("BANCO")).setString(kPixBanco);
    q.open();
    if (q.eof())
        return {0, QStringLiteral("17"), kPix};
    return {int(q.field(0).asInteger()), QStringLiteral("17"), q.field(1).asString()};
}

// The current row (in edit) moved to the PIX form with its authorisation.
void viraPIX(TPagamentosFechamento &pag, ClientDataSet &p, const QString &autorizacao, bool numTransacao)
{
    const TForma pix = formaPIX(pag);
    poe(p, "ID_FORMAPAG", pix.id);
    poe(p, "ID_NFCE", pix.idNfce);
    poe(p, "DESCRICAO", pix.descricao);
    poe(p, "MEIO_PAGTO", QString());
    poe(p, "PIX_COD_AUTORIZACAO", autorizacao);
    if (numTransacao)
        poe(p, "CARTAONUMTRANSACAO", autorizacao);
}

void diasAte(ClientDataSet &p, const QDate &data)
{
    if (data.isValid() && data > QDate(1899, 12, 30))
        poe(p, "DIAS", int(QDate::currentDate().daysTo(data)));
}

// The TEF answer into the current row (in edit).
void escreveRespostaTEF(ClientDataSet &p, const TResposta_TEF &r, bool ultimo, const QString &tipoTEF)
{
    poe(p, "CARTAOBANDEIRA", r.Bandeira);
    poe(p, "CARTAOADM", r.Adm);
    poe(p, "CARTAOFORMA_ENVIO", 1);
    poeValor(p, "TEFSAQUE", r.TEF_Saque);
    poeValor(p, "TEFDESCPREMIA", r.TEF_Desc_Premia);
    poe(p, "TEFBIN", r.TEF_Bin);
    poe(p, "TEFCARTAOCODIGO", r.TEF_CartaoCodigo);
    poe(p, "TEFCODIGOTRANSACAO", r.Cod_Transacao);
    poe(p, "CARTAONUMPARCELAS", r.Num_Parcelas);
    poe(p, "TEFPRIMEIRAVIA", r.PrimeiraVia);
    poe(p, "TEFSEGUNDAVIA", r.SegundaVia);
    poe(p, "TEFPORTADOR", r.Portador);
    poe(p, "TEFCODAUTORIZACAO", r.Cod_Autorizacao);
    poe(p, "TEFDATA", r.Data);
    poe(p, "TEFHORA", r.Hora);
    poe(p, "TEFVALORTOT", r.ValorTot);
    poe(p, "TEFFINALIZACAO", r.Finalizacao);
    poe(p, "TEFULTIMOCARTAO", ultimo);
    poe(p, "TEFTIPOTEF", tipoTEF);
}

// The ICMS base the validator receives: the caller's, or the sale's items over their tax rules.
Currency baseIcmsVFPe(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    if (partes.baseIcmsVFPe)
        return *partes.baseIcmsVFPe;
    auto &g = pag.gravacao();
    platform::db::Connection &conexao = g.Connection();
    const nfce::TImpostosProduto impostos(&conexao, QString(), partes.ufEmitente);
    const bool condicional =
        shared::LeParametro(conexao, QStringLiteral("NFV_DESCONTO_CONDICIONAL")).trimmed() ==
        QLatin1String("S");
    return CalculaBaseIcmsVFPe(g.Aberta.itens.linhas, condicional,
                               [&impostos](const QString &cti) { return impostos.VerificaBaseICMS(cti); });
}

// The instalments of the current row, just moved to the PIX form, through the hub's instalment dialog: false
// when cancelled or when there is no dialog (the focus on the payments).
bool parcelasPIX(TPagamentosFechamento &pag, const TPartesCartoes &partes, ClientDataSet &p)
{
    if (!partes.janelas) {
        naoDisponivel();
        if (partes.hub)
            partes.hub->Foca(TFocoFechamento::Pagamentos);
        return false;
    }
    return partes.janelas->LancaParcelamento(kPix, pag.gravacao().cdsParcelasPIX,
                                             p.fieldByName(QStringLiteral("VALOR")).asCurrency(),
                                             inteiro(p, "ID_CONTROLE"));
}

bool pagaTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    auto &g = pag.gravacao();
    ClientDataSet &p = g.cdsPagamentos;
    const QString tipoTEF = pag.sTipoTEF;
    if (partes.terminais)
        partes.terminais->GravaTipoCartao(tipoTEF);
    if (!g.TemFormaPagamento(0))
        return true;
    if (!partes.tef) {
        naoDisponivel();
        return false;
    }
    // The validator gives each card still to be taken its payment id first; a refusal stops here.
    IValidadorPagamentos *validador = partes.validador;
    if (validador && !SolicitaPagamentosVFPe(p, baseIcmsVFPe(pag, partes), *validador, partes.tela))
        return false;
    TProcessoTEF *tef = partes.tef->Inicia(tipoTEF);
    if (!tef)
        return false;
    bool ok = true;
    // A file the client cannot be given (or any failure on the way) ends the card step with its message; the
    // TEF is finalised whatever happens.
    try {
        int restantes = contaCartoes(p);
        for (int i = 1; ok && i <= p.recordCount(); ++i) {
            p.setRecNo(i);
            if (cartaoTomado(p)) {
                --restantes;
                continue;
            }
            if (inteiro(p, "ID_FORMAPAG") != 0)
                continue;
            tef->Ultimo_Cartao = tipoTEF != QLatin1String("tefdial") || restantes == 1;
            const Currency valor = p.fieldByName(QStringLiteral("VALOR")).asCurrency();
            const TResposta_TEF r = tef->TransacaoCRT(valor);
            ok = r.Result;
            if (!ok)
                break;
            p.setRecNo(i);
            p.edit();
            escreveRespostaTEF(p, r, tef->Ultimo_Cartao, tipoTEF);
            const bool pix = !r.CodAut_PIX.isEmpty();
            if (pix) {
                shared::MostraMensagem(QStringLiteral("O pagamento no TEF foi feito com PIX.\r\nA forma de pagamento "
                                                      "no sistema será alterada para PIX também."),
                                       MessageKind::Information);
                viraPIX(pag, p, r.CodAut_PIX, true);
            } else {
                const TForma f = formaPorId(pag, r.ID_FormaPag,
                                            r.ID_FormaPag == 4 ? QStringLiteral("Cartão de Débito")
                                                               : QStringLiteral("Cartão de Crédito"));
                poe(p, "ID_FORMAPAG", f.id);
                poe(p, "DESCRICAO", f.descricao);
                poe(p, "CARTAONUMTRANSACAO", r.Num_Transacao);
                diasAte(p, r.Dt_Debito_PreDatado.date());
            }
            // A reward discount lowers the row and raises the sale's discount.
            if (r.TEF_Desc_Premia > Currency())
                poeValor(p, "VALOR", valor - r.TEF_Desc_Premia);
            p.post();
            if (r.TEF_Desc_Premia > Currency())
                somaDescontoNota(g, r.TEF_Desc_Premia);
            --restantes;
            if (partes.hub)
                partes.hub->MostraCartao(r.TEF_Saque, r.TEF_Desc_Premia);
            if (pix) {
                p.setRecNo(i);
                if (!parcelasPIX(pag, partes, p)) {
                    ok = false;
                    break;
                }
            }
        }
    } catch (const std::exception &e) {
        ok = false;
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    partes.tef->Finaliza();
    // The approved cards' data to the validator (last digits 1234 when every card went through, 0 when one
    // failed), also when the confirmation stops.
    if (validador)
        InformaPagamentosVFPe(p, ok ? 1234 : 0, *validador, partes.tela);
    return ok;
}

bool pagaZoop(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    auto &g = pag.gravacao();
    ClientDataSet &p = g.cdsPagamentos;
    if (partes.terminais)
        partes.terminais->GravaTipoCartao(QStringLiteral("ZOOP"));
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        if (inteiro(p, "ID_FORMAPAG") != 0)
            continue;
        if (!partes.terminais) {
            naoDisponivel();
            return false;
        }
        TRespostaZoop r;
        if (!partes.terminais->PagaZoop(p.fieldByName(QStringLiteral("VALOR")).asCurrency(), r))
            return false;
        p.setRecNo(i);
        p.edit();
        poe(p, "CARTAOBANDEIRA", r.bandeira);
        poe(p, "CARTAONUMTRANSACAO", r.numTransacao);
        poe(p, "CARTAOADM", r.administradora);
        poe(p, "CARTAOFORMA_ENVIO", 2);
        poe(p, "CARTAONUMPARCELAS", r.numParcelas);
        poe(p, "TEFPORTADOR", r.bandeira);
        const bool credito = r.tipoOperacao == QLatin1String("C");
        const TForma f = formaPorId(pag, credito ? 3 : 4,
                                    credito ? QStringLiteral("Cartão de Crédito") : QStringLiteral("Cartão de Débito"));
        poe(p, "ID_FORMAPAG", f.id);
        poe(p, "DESCRICAO", f.descricao);
        p.post();
        if (partes.hub)
            partes.hub->MostraCartao(Currency(), Currency());
    }
    return true;
}

int portador(platform::db::Connection &c, const TCartaoPOS &cartao)
{
    if (cartao.idPortador > 0)
        return cartao.idPortador;
    platform::db::Query q(c, QStringLiteral("select ID_PORTADOR from TB_CONTA_PORTADOR where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(cartao.portador);
    q.open();
    const int id = q.eof() ? 0 : int(q.field(0).asInteger());
    return id > 0 ? id : 1;
}

// The n - 1 rows a split payment adds after the row of sequence s: s + 0,1 ... s + (n - 1)/10.
void acrescentaDesmembradas(TPagamentosFechamento &pag, ClientDataSet &p, int n)
{
    const int s = int(std::floor(p.fieldByName(QStringLiteral("SEQUENCIA")).asFloat()));
    for (int k = 1; k < n; ++k) {
        p.append();
        poeValor(p, "SEQUENCIA", Currency(s) + Currency(k) / Currency(10));
        poe(p, "ID_FORMAPAG", 0);
        poe(p, "DESCRICAO", QStringLiteral("Cartão"));
        poe(p, "MEIO_PAGTO", QString());
        poe(p, "ID_NFCE", QString());
        poeValor(p, "VALOR", Currency());
        ++pag.idControle;
        poe(p, "ID_CONTROLE", pag.idControle);
        p.post();
    }
}

bool pagaPOS(TPagamentosFechamento &pag, const TPartesCartoes &partes, const QString &modo, Currency &juros)
{
    auto &g = pag.gravacao();
    ClientDataSet &p = g.cdsPagamentos;
    if (partes.terminais)
        partes.terminais->GravaTipoCartao(modo);
    const int total = contaCartoes(p);
    int j = 0;
    TCartaoPOS cartao;
    bool aberto = false; // the form of a split payment still open
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        if (cartaoTomado(p)) {
            ++j;
            continue;
        }
        if (inteiro(p, "ID_FORMAPAG") != 0)
            continue;
        ++j;
        const int sub = subIndice(p);
        if (sub == 0 || !aberto) {
            if (!partes.terminais) {
                naoDisponivel();
                return false;
            }
            cartao = TCartaoPOS();
            cartao.modo = modo;
            cartao.numeroCartao = QStringLiteral("Cartão %1/%2").arg(j).arg(total);
            cartao.valor = p.fieldByName(QStringLiteral("VALOR")).asCurrency();
            cartao.entrada = pag.ValorEmDinheiro() > Currency();
            cartao.aceitaPIX = modo == QLatin1String("DAXO") && formaPIX(pag).id > 0;
            cartao.ultimoCartao = j == total;
            if (!partes.terminais->PagaPOS(cartao))
                return false;
            aberto = true;
            p.setRecNo(i);
            const int n = int(cartao.transacoes.size());
            if (n > 0) {
                Currency soma;
                for (const TTransacaoPOS &t : cartao.transacoes)
                    soma += t.valor;
                if (cartao.valor < soma)
                    shared::acquirer::TConst_Stone::Msg_Valor_Diferente_POS(cartao.valor, soma, cartao.entrada);
                if (n > 1) {
                    shared::acquirer::TConst_Stone::Msg_Valor_Desmembrado_POS(n);
                    acrescentaDesmembradas(pag, p, n);
                }
                p.setRecNo(i);
            }
        }
        const TTransacaoPOS *transacao =
            sub < int(cartao.transacoes.size()) ? &cartao.transacoes[size_t(sub)] : nullptr;
        p.edit();
        poe(p, "CARTAOBANDEIRA",
            (transacao && !transacao->bandeira.isEmpty() ? transacao->bandeira : cartao.bandeira).toUpper());
        poe(p, "CARTAOADM", cartao.administradora.toUpper());
        poe(p, "CARTAOPOS_SERIAL", transacao && !transacao->serial.isEmpty() ? transacao->serial : cartao.serial);
        poe(p, "TEFCONFIRMADO", QStringLiteral("S"));
        poe(p, "CARTAOFORMA_ENVIO", modo == QLatin1String("STONE") ? 3 : modo == QLatin1String("DAXO") ? 4 : 0);
        poe(p, "CARTAOPORTADOR", portador(g.Connection(), cartao));
        if (modo == QLatin1String("DAXO") && cartao.operacao.toUpper().contains(QLatin1String("PIX"))) {
            shared::MostraMensagem(shared::pos::TDaxo_Manager::Msg_TrocaFormaPIX(), MessageKind::Information);
            viraPIX(pag, p, cartao.numAutorizacao, false);
            p.post();
            if (!parcelasPIX(pag, partes, p))
                return false;
        } else {
            const bool credito = cartao.operacao == QStringLiteral("Crédito");
            const TForma f = formaPorId(pag, credito ? 3 : 4,
                                        credito ? QStringLiteral("Cartão de Crédito") : QStringLiteral("Cartão de Débito"));
            poe(p, "ID_FORMAPAG", f.id);
            poe(p, "DESCRICAO", f.descricao);
            poe(p, "MEIO_PAGTO", QString());
            if (credito || modo == QLatin1String("POS") || modo == QLatin1String("DAXO"))
                CarregaPlanoParcelamento(p, g.Connection(), 0, cartao.parcelas, juros);
            if (modo == QLatin1String("DAXO"))
                diasAte(p, cartao.dataDebitoPreDatado);
            poe(p, "CARTAONUMTRANSACAO", transacao ? transacao->autorizacao : cartao.numAutorizacao);
            if (transacao) {
                if (transacao->valor != p.fieldByName(QStringLiteral("VALOR")).asCurrency()) {
                    poeValor(p, "VALOR", transacao->valor);
                    p.post();
                    if (partes.hub)
                        partes.hub->AtualizaTotais();
                    p.setRecNo(i);
                    p.edit();
                }
                poe(p, "N_PAG_CARTAO", transacao->autorizacao);
                poe(p, "CARTAOSTONE_ID", transacao->idStone);
                poe(p, "CARTAOPEDIDO_ID", transacao->idPedido);
                poe(p, "CARTAOCOBRANCA_ID", transacao->idCobranca);
                poe(p, "CARTAOINF_MANUAL", cartao.infManual ? QStringLiteral("S") : QStringLiteral("N"));
            }
            p.post();
        }
        if (partes.hub)
            partes.hub->MostraCartao(Currency(), Currency());
        if (int(cartao.transacoes.size()) < 2 || sub + 1 >= int(cartao.transacoes.size()))
            aberto = false;
    }
    return true;
}

// Every TEF row back to an open card: the transactions were undone, so the cards are taken again (a reward
// discount given back to the row and taken off the sale's discount; the validator asked anew).
void reabreCartoesTEF(nfce::TfrmNFCeGravacao &g)
{
    ClientDataSet &p = g.cdsPagamentos;
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        if (!shared::tef::TProcessoTEF::EhTEF(p))
            continue;
        const Currency premio = p.fieldByName(QStringLiteral("TEFDESCPREMIA")).asCurrency();
        if (premio > Currency()) {
            somaDescontoNota(g, -premio);
            p.setRecNo(i);
        }
        p.edit();
        if (premio > Currency())
            poeValor(p, "VALOR", p.fieldByName(QStringLiteral("VALOR")).asCurrency() + premio);
        poeValor(p, "TEFDESCPREMIA", Currency());
        for (const char *c : {"VFPEIDPAG", "VFPEID"})
            poe(p, c, 0);
        poe(p, "VFPEIDLOCAL", false);
        poe(p, "ID_FORMAPAG", 0);
        poe(p, "DESCRICAO", QStringLiteral("Cartão"));
        poe(p, "ID_NFCE", QString());
        poe(p, "MEIO_PAGTO", QString());
        for (const char *c : {"CARTAOBANDEIRA", "CARTAOADM", "CARTAONUMTRANSACAO", "TEFBIN", "TEFCARTAOCODIGO",
                              "TEFCODIGOTRANSACAO", "TEFPRIMEIRAVIA", "TEFSEGUNDAVIA", "TEFPORTADOR",
                              "TEFCODAUTORIZACAO", "TEFDATA", "TEFHORA", "TEFVALORTOT", "TEFFINALIZACAO",
                              "TEFTIPOTEF", "PIX_COD_AUTORIZACAO"})
            poe(p, c, QString());
        poe(p, "CARTAOFORMA_ENVIO", 0);
        poe(p, "TEFULTIMOCARTAO", false);
        poeValor(p, "TEFSAQUE", Currency());
        p.post();
    }
}

bool temCartaoTEF(ClientDataSet &p)
{
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        if (shared::tef::TProcessoTEF::EhTEF(p))
            return true;
    }
    return false;
}

// The TEF started for the sale's TEF cards after the recording (null: no such card, or no TEF).
TProcessoTEF *iniciaComCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    if (pag.sTipoTransacaoCartao != QLatin1String("TEF") || !temCartaoTEF(pag.gravacao().cdsPagamentos) ||
        !partes.tef)
        return nullptr;
    return partes.tef->Inicia(pag.sTipoTEF);
}

} // namespace

bool PagaCartoes(TPagamentosFechamento &pag, const TPartesCartoes &partes, Currency &percJurosCartao)
{
    if (!pag.gravacao().TemFormaPagamento(0))
        return true;
    QString modo = pag.sTipoTransacaoCartao;
    if (modo.isEmpty()) {
        if (partes.terminais && partes.terminais->TemSolucoes()) {
            QString tipoTEF;
            if (!partes.terminais->EscolheModo(modo, tipoTEF))
                return false;
            modo = modo.toUpper();
            if (modo == QLatin1String("TEF"))
                pag.sTipoTEF = tipoTEF;
        } else
            modo = QStringLiteral("POS");
        pag.sTipoTransacaoCartao = modo;
    }
    if (modo == QLatin1String("TEF"))
        return pagaTEF(pag, partes);
    if (modo == QLatin1String("ZOOP"))
        return pagaZoop(pag, partes);
    if (modo == QLatin1String("POS") || modo == QLatin1String("STONE") || modo == QLatin1String("DAXO"))
        return pagaPOS(pag, partes, modo, percJurosCartao);
    return true;
}

bool VerificaPromocaoBin(TPagamentosFechamento &pag, const TPartesCartoes &partes, int idPromocao)
{
    auto &g = pag.gravacao();
    ClientDataSet &p = g.cdsPagamentos;
    auto &c = g.Connection();
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        platform::db::Query f(c, QStringLiteral("select DESCRICAO from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = :ID"));
        f.param(QStringLiteral("ID")).setInteger(inteiro(p, "ID_FORMAPAG"));
        f.open();
        const QString descricao = f.eof() ? QString() : f.field(0).asString().toUpper();
        const int codigo = descricao.contains(QStringLiteral("DÉBITO")) || descricao.contains(QLatin1String("DEBITO"))
                               ? 13
                           : descricao.contains(QStringLiteral("CRÉDITO")) || descricao.contains(QLatin1String("CREDITO"))
                               ? 10
                               : 0;
        platform::db::Query q(c, QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO F join "
                                                "TB_PROMOCOES_FORMA_PGTO_BIN B on B.PROMOCOES_FORMA_PGTO_ID = F.ID "
                                                "where F.PROMOCOES_ID = :P and B.BIN = :B and F.CODIGO_TIPO_PGTO = :C"));
        q.param(QStringLiteral("P")).setInteger(idPromocao);
        q.param(QStringLiteral("B")).setString(texto(p, "TEFBIN").trimmed());
        q.param(QStringLiteral("C")).setInteger(codigo);
        q.open();
        if (q.field(0).asInteger() > 0)
            return true;
    }
    shared::MostraMensagem(QStringLiteral("Atenção!\rO cliente efetuou o pagamento com um cartão não participante "
                                          "da promoção.\rÉ necessário realizar a transação novamente. "),
                           MessageKind::Information);
    if (CancelaCartoesTEF(pag, partes))
        reabreCartoesTEF(g);
    return false;
}

bool CancelaCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return false;
    tef->CancelaTransacoesClient(pag.gravacao().cdsPagamentos);
    partes.tef->Finaliza();
    return true;
}

void ConfirmaCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    ClientDataSet &p = pag.gravacao().cdsPagamentos;
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return;
    // The control file first records that the document went out, then the transactions are confirmed.
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        if (shared::tef::TProcessoTEF::EhTEF(p))
            tef->AdicionaTransacaoArquivoTEF(texto(p, "TEFPORTADOR"), texto(p, "CARTAONUMTRANSACAO"),
                                             texto(p, "TEFFINALIZACAO"), texto(p, "TEFVALORTOT"),
                                             texto(p, "TEFCODAUTORIZACAO"), texto(p, "TEFDATA"), texto(p, "TEFHORA"),
                                             p.fieldByName(QStringLiteral("TEFULTIMOCARTAO")).asBoolean()
                                                 ? QStringLiteral("true")
                                                 : QStringLiteral("false"),
                                             true);
    }
    tef->Processos_ConfirmarTEF(p);
    partes.tef->Finaliza();
}

void CartoesTEFNaoEmitida(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    auto &g = pag.gravacao();
    ClientDataSet &p = g.cdsPagamentos;
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return;
    if (tef->Confirmar_DocPendente()) {
        const bool confirmou = tef->Processos_ConfirmarTEF(p);
        g.GravarTransacaoTEFEnviada(confirmou ? QStringLiteral("S") : QStringLiteral("N"));
        partes.tef->Finaliza();
        return;
    }
    tef->CancelaTransacoesClient(p);
    partes.tef->Finaliza();
    g.GravarTransacaoTEFEnviada(QStringLiteral("N"));
}

// The sequence's card step over the parts it was handed and its own hub, screen and windows (the validator
// only on a station that uses it); a stop keeps the hub open on its OK button.
TPartesCartoes TSequenciaFechamento::partesCartoes() const
{
    TPartesCartoes c = cartoes;
    if (!UsaValidadorPagamento(ufEmitente, tipoDocumento, mfeSemIntegrador))
        c.validador = nullptr;
    c.ufEmitente = ufEmitente;
    if (!c.hub)
        c.hub = hub;
    if (!c.tela)
        c.tela = tela;
    if (!c.janelas)
        c.janelas = janelas;
    return c;
}

bool TSequenciaFechamento::pagaCartoes()
{
    if (PagaCartoes(m_pag, partesCartoes(), percJurosCartao))
        return true;
    foca(TFocoFechamento::BotaoOk);
    return false;
}

} // namespace tavil::pos::fechamento
