// The card step of the closing: the card mode, the TEF, Zoop and POS roads, the acquirer's split rows, the
// promotion restricted to card BINs and the TEF transactions settled after the recording.
#include "pos/sale/closing/sequence/sale_closing_cards.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "platform/db/query.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;
using shared::tef::TProcessoTEF;
using shared::tef::TResposta_TEF;

namespace {

// Both texts are compared exactly with the rows' and forms' descriptions, and kPixBanco is also
// bound into the query of formaPIX, so their spelling has to match the stored forms letter by
// letter.
const QString kPix = QStringLiteral("Pagamento Instantâneo (PIX)");
const QString kPixBanco = QStringLiteral("Conexão Itaú (PIX)");

void naoDisponivel()
{
    shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
}

// A terminal's reward discount into the sale's discount (taken back with a negative amount).
void somaDescontoNota(TGravacaoVenda &g, Currency v)
{
    g.Aberta.cabecalho.desconto += v;
}

// A card the terminal already took: credit, debit or the terminal's PIX.
bool cartaoTomado(const TPagamentoAberto &p)
{
    const int forma = p.idForma;
    // A PIX row counts as taken on the strength of sending code 1, which escreveRespostaTEF
    // writes. A row that pagaPOS moved to PIX carries code 4 and is counted neither here nor in
    // contaCartoes.
    return forma == 3 || forma == 4 || (p.descricao == kPix && p.CartaoLido().formaEnvio == 1);
}

// Counts open cards (form 0) together with the ones already taken, so the position of a card among
// the sale's cards stays the same when the step is run again after a stop.
int contaCartoes(const std::vector<TPagamentoAberto> &p)
{
    int n = 0;
    for (const TPagamentoAberto &linha : p)
        n += linha.idForma == 0 || cartaoTomado(linha) ? 1 : 0;
    return n;
}

// The sub-index of a split row: the first decimal of its sequence.
int subIndice(const TPagamentoAberto &p)
{
    const double s = p.sequencia.toDouble();
    // The rounding absorbs the binary error of the fraction: for sequence 2.3 the product is about
    // 2.9999999 and truncating it would give 2 instead of 3. The modulo turns a fraction that
    // rounds up to 10 into 0.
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
    // A form the hub does not hold keeps the id asked for, with the caller's text as description
    // and an empty tax code.
    return {id, QString(), padrao};
}

// The PIX form a terminal's PIX answer moves its row to: the plain PIX form, never the bank connection's
// (also code "17"), which would place a bank order for money already taken.
TForma formaPIX(TPagamentosFechamento &pag)
{
    // Three attempts in order: the hub's form with the exact PIX description, then the hub's first
    // form of code 17 that is not the bank's, then the form table itself.
    if (const TFormaPagamento *f = pag.FormaPorDescricao(kPix))
        return {f->id, f->idNfce, f->descricao};
    for (const TFormaPagamento &f : pag.qryPag)
        if (f.idNfce.trimmed() == QLatin1String("17") && f.descricao.trimmed() != kPixBanco)
            return {f.id, f.idNfce, f.descricao};
    // "is distinct from" also keeps forms whose description is null, which a plain "<>" would
    // drop. The ordering makes the choice repeatable when several forms share the code.
    platform::db::Query q(pag.gravacao().Connection(),
                          QStringLiteral("select first 1 ID_FMANFCE, DESCRICAO from TB_FORMA_PAGTO_NFCE where "
                                         "ID_NFCE = :N and DESCRICAO is distinct from :BANCO order by ID_FMANFCE"));
    q.param(QStringLiteral("N")).setString(QStringLiteral("17"));
    q.param(QStringLiteral("BANCO")).setString(kPixBanco);
    q.open();
    // Id 0 tells that no PIX form is registered; pagaPOS tests for it before it lets a terminal
    // offer PIX.
    if (q.eof())
        return {0, QStringLiteral("17"), kPix};
    return {int(q.field(0).asInteger()), QStringLiteral("17"), q.field(1).asString()};
}

// The row moved to the PIX form with its authorisation.
void viraPIX(TPagamentosFechamento &pag, TPagamentoAberto &p, const QString &autorizacao, bool numTransacao)
{
    // The form is looked up once and its id, tax code and description are written together, so the
    // row cannot end up with the id of one form and the text of another. The TEF road also asks
    // for the authorisation in the card data; the DAXO road does not.
    const TForma pix = formaPIX(pag);
    p.idForma = pix.id;
    p.codigoFiscal = pix.idNfce;
    p.descricao = pix.descricao;
    p.meio.clear();
    p.pixAutorizacao = autorizacao;
    if (numTransacao)
        p.Cartao().numeroAutorizacao = autorizacao;
}

void diasAte(TPagamentoAberto &p, const QDate &data)
{
    // A date up to 30 December 1899, the zero of Delphi style date values, counts as no date and
    // leaves the row's days alone. Otherwise the days run from today: on 10 March a debit on 9
    // April gives 30.
    if (data.isValid() && data > QDate(1899, 12, 30))
        p.dias = int(QDate::currentDate().daysTo(data));
}

// The TEF answer into the row.
void escreveRespostaTEF(TPagamentoAberto &p, const TResposta_TEF &r, bool ultimo, const QString &tipoTEF)
{
    TCartaoPagamentoVendaPdv &cartao = p.Cartao();
    cartao.bandeira = r.Bandeira;
    cartao.administradora = r.Adm;
    // Code 1 marks the row as taken by the TEF. cartaoTomado relies on it to recognise a row that
    // is later moved to PIX, whose form id no longer tells that a terminal took it.
    cartao.formaEnvio = 1;
    p.saque = r.TEF_Saque;
    p.tef.descontoPremio = r.TEF_Desc_Premia;
    p.tefBin = r.TEF_Bin;
    p.tefCodigoCartao = r.TEF_CartaoCodigo;
    p.tef.codigoTransacao = r.Cod_Transacao;
    p.parcelasCartao = r.Num_Parcelas;
    p.tef.primeiraVia = r.PrimeiraVia;
    p.tef.segundaVia = r.SegundaVia;
    p.tef.portador = r.Portador;
    p.tefAutorizacao = r.Cod_Autorizacao;
    p.tef.data = r.Data;
    p.tef.hora = r.Hora;
    p.tef.valorTotal = r.ValorTot;
    p.tef.finalizacao = r.Finalizacao;
    // Kept with the row because RegistraEnvioCartoesTEF passes the flag on again after the
    // recording, when the card loop is long over.
    p.tef.ultimoCartao = ultimo;
    p.tef.tipoTef = tipoTEF;
}

// The ICMS base the validator receives: the caller's, or the sale's items over their tax rules.
Currency baseIcmsVFPe(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    // A base handed in by the caller wins and spares the tax rule lookups; otherwise each call
    // works it out again from the sale's current items.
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

// The instalments of the row, just moved to the PIX form, through the hub's instalment dialog: false when
// cancelled or when there is no dialog (the focus on the payments).
bool parcelasPIX(TPagamentosFechamento &pag, const TPartesCartoes &partes, const TPagamentoAberto &p)
{
    if (!partes.janelas) {
        naoDisponivel();
        if (partes.hub)
            partes.hub->Foca(TFocoFechamento::Pagamentos);
        return false;
    }
    // The row is a reference into the payments vector, so its value and control number are copied
    // before the dialog runs; the copies stay valid whatever happens to the vector meanwhile.
    const Currency valor = p.valor;
    const int controle = p.idControle;
    return partes.janelas->LancaParcelamento(kPix, pag.gravacao().Aberta.parcelas.pix, valor, controle);
}

// Takes the open cards one after another through a TEF client. The validator is asked before the
// TEF starts, each approved answer is written to its row at once, and after the loop the TEF is
// finalised and the validator told the outcome. Rows approved before a failure keep their data, so
// the next run skips them through cartaoTomado and goes on with the rest.
bool pagaTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    auto &g = pag.gravacao();
    std::vector<TPagamentoAberto> &p = pag.Pagamentos();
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
    // Asked before Inicia, so a refusal can return without a Finaliza: no TEF has been started
    // yet.
    if (validador && !SolicitaPagamentosVFPe(p, baseIcmsVFPe(pag, partes), *validador, partes.tela))
        return false;
    TProcessoTEF *tef = partes.tef->Inicia(tipoTEF);
    // Null means there is no active TEF, so this exit has nothing to finalise either.
    if (!tef)
        return false;
    bool ok = true;
    // A file the client cannot be given (or any failure on the way) ends the card step with its message; the
    // TEF is finalised whatever happens.
    try {
        // Counts down the cards from this row to the end, taken or not, and must drop for both
        // kinds; otherwise the last card flag below would fall on the wrong card.
        int restantes = contaCartoes(p);
        for (size_t i = 0; ok && i < p.size(); ++i) {
            if (cartaoTomado(p[i])) {
                --restantes;
                continue;
            }
            if (p[i].idForma != 0)
                continue;
            // For "tefdial" the flag is set on the final card alone; for the other clients it is
            // set on each card. With three cards of which the first is already taken, the count
            // goes 3, 2, 1: the second card gets false and the third true.
            tef->Ultimo_Cartao = tipoTEF != QLatin1String("tefdial") || restantes == 1;
            const Currency valor = p[i].valor;
            const TResposta_TEF r = tef->TransacaoCRT(valor);
            ok = r.Result;
            if (!ok)
                break;
            // The reference is taken after the terminal has answered, and the answer is stored
            // before the form is changed, so the row already carries its TEF data when it becomes
            // a PIX, credit or debit row.
            TPagamentoAberto &linha = p[i];
            escreveRespostaTEF(linha, r, tef->Ultimo_Cartao, tipoTEF);
            const bool pix = !r.CodAut_PIX.isEmpty();
            if (pix) {
                shared::MostraMensagem(QStringLiteral("O pagamento no TEF foi feito com PIX.\r\nA forma de pagamento "
                                                      "no sistema será alterada para PIX também."),
                                       MessageKind::Information);
                viraPIX(pag, linha, r.CodAut_PIX, true);
            } else {
                // The texts are fallbacks for a form the hub does not hold: id 4 reads as debit,
                // any other id as credit.
                const TForma f = formaPorId(pag, r.ID_FormaPag,
                                            r.ID_FormaPag == 4 ? QStringLiteral("Cartão de Débito")
                                                               : QStringLiteral("Cartão de Crédito"));
                linha.idForma = f.id;
                linha.descricao = f.descricao;
                linha.Cartao().numeroAutorizacao = r.Num_Transacao;
                diasAte(linha, r.Dt_Debito_PreDatado.date());
            }
            // A reward discount lowers the row and raises the sale's discount.
            if (r.TEF_Desc_Premia > Currency())
                linha.valor = valor - r.TEF_Desc_Premia;
            pag.AvisaAlteracao();
            // The amount moves from the row to the sale's discount: a card of 100.00 with a reward
            // of 5.00 leaves a row of 95.00 and a discount 5.00 higher. reabreCartoesTEF reverses
            // exactly this, so the two have to change together.
            if (r.TEF_Desc_Premia > Currency())
                somaDescontoNota(g, r.TEF_Desc_Premia);
            --restantes;
            if (partes.hub)
                partes.hub->MostraCartao(r.TEF_Saque, r.TEF_Desc_Premia);
            // The instalments come last, when the row already has its final value: the dialog
            // receives the amount net of any reward discount. Cancelling it ends the card step as
            // a failure.
            if (pix) {
                if (!parcelasPIX(pag, partes, p[i])) {
                    ok = false;
                    break;
                }
            }
        }
    } catch (const std::exception &e) {
        // Set before the message so that the code below reports the failure to the validator; the
        // exception itself goes no further than this function.
        ok = false;
        shared::MostraMensagem(shared::MensagemParaUsuario(e), MessageKind::Error);
    }
    partes.tef->Finaliza();
    // The approved cards' data to the validator (last digits 1234 when every card went through, 0 when one
    // failed), also when the confirmation stops.
    if (validador)
        InformaPagamentosVFPe(p, ok ? 1234 : 0, *validador, partes.tela);
    return ok;
}

// Takes each open card through the Zoop terminal. An approved row moves to form 3 or 4, so when a
// later card is refused and the step runs again, the loop passes over the cards already taken. A
// missing terminal part matters only once an open row is met.
bool pagaZoop(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    std::vector<TPagamentoAberto> &p = pag.Pagamentos();
    if (partes.terminais)
        partes.terminais->GravaTipoCartao(QStringLiteral("ZOOP"));
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].idForma != 0)
            continue;
        if (!partes.terminais) {
            naoDisponivel();
            return false;
        }
        TRespostaZoop r;
        if (!partes.terminais->PagaZoop(p[i].valor, r))
            return false;
        TPagamentoAberto &linha = p[i];
        TCartaoPagamentoVendaPdv &dados = linha.Cartao();
        dados.bandeira = r.bandeira;
        dados.numeroAutorizacao = r.numTransacao;
        dados.administradora = r.administradora;
        dados.formaEnvio = 2;
        linha.parcelasCartao = r.numParcelas;
        linha.tef.portador = r.bandeira;
        // Only the answer "C" makes a credit row; every other operation type is booked as debit.
        const bool credito = r.tipoOperacao == QLatin1String("C");
        const TForma f = formaPorId(pag, credito ? 3 : 4,
                                    credito ? QStringLiteral("Cartão de Crédito") : QStringLiteral("Cartão de Débito"));
        linha.idForma = f.id;
        linha.descricao = f.descricao;
        pag.AvisaAlteracao();
        if (partes.hub)
            partes.hub->MostraCartao(Currency(), Currency());
    }
    return true;
}

// The bearer's id from the form wins over its name. A name that is not found falls back to bearer
// 1, so the row does not get an id of zero or less.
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
void acrescentaDesmembradas(TPagamentosFechamento &pag, const TPagamentoAberto &linha, int n)
{
    // The whole part is read before the first insertion because linha refers to a row of the same
    // vector, and inserting may move the rows; linha must not be read after that. For sequence 2
    // and n = 3 the new rows are 2.1 and 2.2. One decimal has room for nine added rows, since a
    // tenth would reach the next whole sequence.
    const int s = int(std::floor(linha.sequencia.toDouble()));
    for (int k = 1; k < n; ++k) {
        TPagamentoAberto nova;
        nova.sequencia = Currency(s) + Currency(k) / Currency(10);
        // Form 0 leaves the new row open and without a value, so the loop of pagaPOS picks it up
        // and fills it from the matching transaction. Its own control number sets it apart from
        // the row it was split from.
        nova.idForma = 0;
        nova.descricao = QStringLiteral("Cartão");
        ++pag.idControle;
        nova.idControle = pag.idControle;
        InserePagamento(pag.Pagamentos(), nova);
    }
    pag.AvisaAlteracao();
}

// The amount the validator recorded for a card taken on a POS in Ceará: a different amount becomes the row's
// and the card is not taken (the fiscal document must carry what was paid).
bool confereValorValidador(TPagamentosFechamento &pag, TPagamentoAberto &linha, const TCartaoPOS &cartao)
{
    // Without a payment id or a validator record there is no recorded amount to compare, and the
    // card goes on. The same holds below for a record that is not found or has a null amount.
    if (cartao.idPagamentoVFPe == 0 || cartao.idVFPe <= 0)
        return true;
    platform::db::Query q(pag.gravacao().Connection(),
                          QStringLiteral("select VALOR_PAGAMENTO from TB_VFPE where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(cartao.idVFPe);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return true;
    const Currency pago = q.field(0).asCurrency();
    if (pago == linha.valor)
        return true;
    // For a row of 50.00 recorded as 45.00, the row becomes 45.00 and the step stops. It still has
    // form 0 at this point, because pagaPOS writes the card data after this check.
    linha.valor = pago;
    pag.AvisaAlteracao();
    shared::MostraMensagem(
        QStringLiteral("O pagamento feito no POS foi em um valor diferente do registrado no "
                       "documento fiscal. Não é possível prosseguir com a emissão."),
        MessageKind::Information);
    return false;
}

// Takes the open cards through the POS form, one form per card. When a single form answers with
// several transactions, rows are added for the extra ones and the same answer then serves each of
// them by its sub-index. The answer reaches the row only after the form was confirmed and the
// validator's amount agreed.
bool pagaPOS(TPagamentosFechamento &pag, const TPartesCartoes &partes, const QString &modo, Currency &juros)
{
    auto &g = pag.gravacao();
    std::vector<TPagamentoAberto> &p = pag.Pagamentos();
    if (partes.terminais)
        partes.terminais->GravaTipoCartao(modo);
    const int total = contaCartoes(p);
    int j = 0;
    // The answer and the open flag live outside the loop because the rows of a split payment, met
    // in later passes, still read the transactions of the form opened for the first one.
    TCartaoPOS cartao;
    bool aberto = false; // the form of a split payment still open
    // The size is read again on each pass, since a split payment adds rows to this same vector
    // while the loop runs.
    for (size_t i = 0; i < p.size(); ++i) {
        if (cartaoTomado(p[i])) {
            ++j;
            continue;
        }
        if (p[i].idForma != 0)
            continue;
        ++j;
        const int sub = subIndice(p[i]);
        // A whole sequence opens a new form. So does a split row with no form open, such as one
        // left over from an earlier run that stopped halfway, because its transactions are no
        // longer at hand.
        if (sub == 0 || !aberto) {
            if (!partes.terminais) {
                naoDisponivel();
                return false;
            }
            cartao = TCartaoPOS();
            cartao.modo = modo;
            cartao.numeroCartao = QStringLiteral("Cartão %1/%2").arg(j).arg(total);
            cartao.valor = p[i].valor;
            cartao.entrada = pag.ValorEmDinheiro() > Currency();
            // PIX is offered on DAXO alone, and only when a registered PIX form exists for the row
            // to move to.
            cartao.aceitaPIX = modo == QLatin1String("DAXO") && formaPIX(pag).id > 0;
            cartao.ultimoCartao = j == total;
            if (pag.PagamentoDoDocumentoImportado(p[i]))
                cartao.parcelaDocumento = g.FParcela_FormaCartao_DAV;
            cartao.validadorCE = partes.validador != nullptr;
            // Worked out only when a validator takes part, as it can cost a pass over the items
            // and their tax rules.
            if (cartao.validadorCE)
                cartao.baseIcms = baseIcmsVFPe(pag, partes);
            if (!partes.terminais->PagaPOS(cartao))
                return false;
            if (cartao.validadorCE && !confereValorValidador(pag, p[i], cartao))
                return false;
            aberto = true;
            const int n = int(cartao.transacoes.size());
            if (n > 0) {
                Currency soma;
                for (const TTransacaoPOS &t : cartao.transacoes)
                    soma += t.valor;
                if (cartao.valor < soma)
                    shared::acquirer::TConst_Stone::Msg_Valor_Diferente_POS(cartao.valor, soma, cartao.entrada);
                // The current row stands for the first transaction, so n transactions need n - 1
                // new rows.
                if (n > 1) {
                    shared::acquirer::TConst_Stone::Msg_Valor_Desmembrado_POS(n);
                    acrescentaDesmembradas(pag, p[i], n);
                }
            }
        }
        // The sub-index picks the transaction: sequence 2.0 takes the first, 2.1 the second. With
        // no matching transaction the pointer is null and the fields of the form as a whole are
        // used instead.
        const TTransacaoPOS *transacao =
            sub < int(cartao.transacoes.size()) ? &cartao.transacoes[size_t(sub)] : nullptr;
        // Taken only now because adding the split rows above may have moved the vector's contents;
        // a reference from before would dangle.
        TPagamentoAberto &linha = p[i];
        TCartaoPagamentoVendaPdv &dados = linha.Cartao();
        dados.bandeira =
            (transacao && !transacao->bandeira.isEmpty() ? transacao->bandeira : cartao.bandeira).toUpper();
        dados.administradora = cartao.administradora.toUpper();
        dados.posSerial = transacao && !transacao->serial.isEmpty() ? transacao->serial : cartao.serial;
        linha.transacaoConfirmada = QStringLiteral("S");
        // The sending code tells how the card was taken: 3 for STONE, 4 for DAXO and 0 for plain
        // POS, beside 1 for TEF and 2 for Zoop in the other roads.
        dados.formaEnvio = modo == QLatin1String("STONE") ? 3 : modo == QLatin1String("DAXO") ? 4 : 0;
        linha.idPortador = portador(g.Connection(), cartao);
        if (modo == QLatin1String("DAXO") && cartao.operacao.toUpper().contains(QLatin1String("PIX"))) {
            shared::MostraMensagem(shared::pos::TDaxo_Manager::Msg_TrocaFormaPIX(), MessageKind::Information);
            viraPIX(pag, linha, cartao.numAutorizacao, false);
            pag.AvisaAlteracao();
            if (!parcelasPIX(pag, partes, p[i]))
                return false;
        } else {
            // The text must match exactly, accent included; any other operation is booked as
            // debit.
            const bool credito = cartao.operacao == QStringLiteral("Crédito");
            const TForma f = formaPorId(pag, credito ? 3 : 4,
                                        credito ? QStringLiteral("Cartão de Crédito") : QStringLiteral("Cartão de Débito"));
            linha.idForma = f.id;
            linha.descricao = f.descricao;
            linha.meio.clear();
            // A credit card loads its instalment plan in every mode, a debit card only in the POS
            // and DAXO modes, so a STONE debit goes without one.
            if (credito || modo == QLatin1String("POS") || modo == QLatin1String("DAXO"))
                CarregaPlanoParcelamento(linha, g.Connection(), 0, cartao.parcelas, juros);
            if (modo == QLatin1String("DAXO"))
                diasAte(linha, cartao.dataDebitoPreDatado);
            dados.numeroAutorizacao = transacao ? transacao->autorizacao : cartao.numAutorizacao;
            if (transacao) {
                // Here a split payment gets its amounts. A card of 100.00 answered as 60.00 and
                // 40.00 lowers the first row to 60.00, and the row added for the second
                // transaction receives 40.00. The hub's totals are refreshed only when a value
                // really changed.
                if (transacao->valor != linha.valor) {
                    linha.valor = transacao->valor;
                    pag.AvisaAlteracao();
                    if (partes.hub)
                        partes.hub->AtualizaTotais();
                }
                linha.numeroPagamentoCartao = transacao->autorizacao;
                dados.stoneId = transacao->idStone;
                dados.pedidoId = transacao->idPedido;
                dados.cobrancaId = transacao->idCobranca;
                dados.informacaoManual = cartao.infManual ? QStringLiteral("S") : QStringLiteral("N");
            }
            // The payment the validator registered for the card (a negative id is a local one), for the
            // recording and for telling the validator the document it ended in.
            if (cartao.validadorCE && cartao.idPagamentoVFPe != 0 && cartao.idVFPe > 0) {
                // The sign is split off into the flag: an id of -57 is stored as local with
                // payment 57, and an id of 57 as not local with the same number.
                linha.vfpe.local = cartao.idPagamentoVFPe < 0;
                linha.vfpe.idPagamento = std::abs(cartao.idPagamentoVFPe);
                linha.vfpe.id = cartao.idVFPe;
            }
            pag.AvisaAlteracao();
        }
        if (partes.hub)
            partes.hub->MostraCartao(Currency(), Currency());
        // The form closes with its last transaction, or at once when there was no split. With
        // three transactions, sub-indexes 0 and 1 keep it open and 2 closes it, so the next card
        // gets a form of its own.
        if (int(cartao.transacoes.size()) < 2 || sub + 1 >= int(cartao.transacoes.size()))
            aberto = false;
    }
    return true;
}

// Every TEF row back to an open card: the transactions were undone, so the cards are taken again (a reward
// discount given back to the row and taken off the sale's discount; the validator asked anew).
void reabreCartoesTEF(TPagamentosFechamento &pag)
{
    for (TPagamentoAberto &p : pag.Pagamentos()) {
        if (!shared::tef::TProcessoTEF::EhTEF(PagamentoTEF(p)))
            continue;
        // Read before the TEF data is cleared further down, which would lose the amount. A row of
        // 95.00 with a reward of 5.00 returns to 100.00 and the sale's discount drops by 5.00.
        const Currency premio = p.tef.descontoPremio;
        if (premio > Currency()) {
            somaDescontoNota(pag.gravacao(), -premio);
            p.valor += premio;
        }
        p.vfpe = {};
        // Form 0 is what makes the card steps treat the row as still to be taken. The card, TEF
        // and PIX data are cleared with it so that nothing of the cancelled transaction is left on
        // the row.
        p.idForma = 0;
        p.descricao = QStringLiteral("Cartão");
        p.codigoFiscal.clear();
        p.meio.clear();
        TCartaoPagamentoVendaPdv &cartao = p.Cartao();
        cartao.bandeira.clear();
        cartao.administradora.clear();
        cartao.numeroAutorizacao.clear();
        cartao.formaEnvio = 0;
        p.tefBin.clear();
        p.tefCodigoCartao.clear();
        p.tefAutorizacao.clear();
        p.pixAutorizacao.clear();
        p.tef = {};
        p.saque = Currency();
    }
    pag.AvisaAlteracao();
}

bool temCartaoTEF(const std::vector<TPagamentoAberto> &p)
{
    for (const TPagamentoAberto &linha : p)
        if (shared::tef::TProcessoTEF::EhTEF(PagamentoTEF(linha)))
            return true;
    return false;
}

// The TEF started for the sale's TEF cards after the recording (null: no such card, or no TEF).
TProcessoTEF *iniciaComCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    // The conditions on the sale are tested before Inicia, so no terminal is started for a sale
    // without TEF cards. A caller that gets a pointer has to call Finaliza when it is done; one
    // that gets null must not.
    if (pag.sTipoTransacaoCartao != QLatin1String("TEF") || !temCartaoTEF(pag.Pagamentos()) || !partes.tef)
        return nullptr;
    return partes.tef->Inicia(pag.sTipoTEF);
}

} // namespace

// Chooses how the sale's cards are taken and hands them to the matching road. The mode is kept in
// pag, so running the step again after a refusal goes on in the same mode without the chooser, and
// the functions that run after the recording read it to know whether TEF cards are involved.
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
            // The modes are compared with upper case texts from here on, and iniciaComCartoesTEF
            // compares the stored one the same way.
            modo = modo.toUpper();
            if (modo == QLatin1String("TEF"))
                pag.sTipoTEF = tipoTEF;
        } else
            modo = QStringLiteral("POS");
        // Stored before any card is taken, so the choice outlives a card step that stops.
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

// Looks for one payment row whose card BIN and payment type belong to the promotion; the first
// match is enough. Without a match the customer is asked to pay again, and the result is false
// whether or not the TEF cards could be reopened.
bool VerificaPromocaoBin(TPagamentosFechamento &pag, const TPartesCartoes &partes, int idPromocao)
{
    auto &g = pag.gravacao();
    auto &c = g.Connection();
    for (const TPagamentoAberto &p : pag.Pagamentos()) {
        platform::db::Query f(c, QStringLiteral("select DESCRICAO from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = :ID"));
        f.param(QStringLiteral("ID")).setInteger(p.idForma);
        f.open();
        const QString descricao = f.eof() ? QString() : f.field(0).asString().toUpper();
        // The type code comes from the form's description in upper case, with or without the
        // accent: 13 for debit, 10 for credit and 0 for the rest. Debit is tested first, so a
        // description naming both counts as debit.
        const int codigo = descricao.contains(QStringLiteral("DÉBITO")) || descricao.contains(QLatin1String("DEBITO"))
                               ? 13
                           : descricao.contains(QStringLiteral("CRÉDITO")) || descricao.contains(QLatin1String("CREDITO"))
                               ? 10
                               : 0;
        platform::db::Query q(c, QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO F join "
                                                "TB_PROMOCOES_FORMA_PGTO_BIN B on B.PROMOCOES_FORMA_PGTO_ID = F.ID "
                                                "where F.PROMOCOES_ID = :P and B.BIN = :B and F.CODIGO_TIPO_PGTO = :C"));
        q.param(QStringLiteral("P")).setInteger(idPromocao);
        q.param(QStringLiteral("B")).setString(p.tefBin.trimmed());
        q.param(QStringLiteral("C")).setInteger(codigo);
        q.open();
        // The count query returns one row even when nothing matches, so the field can be read
        // without testing for the end.
        if (q.field(0).asInteger() > 0)
            return true;
    }
    shared::MostraMensagem(QStringLiteral("Atenção!\rO cliente efetuou o pagamento com um cartão não participante "
                                          "da promoção.\rÉ necessário realizar a transação novamente. "),
                           MessageKind::Information);
    // The rows are reopened only when a TEF was started and asked to cancel. If none could be
    // started they keep their card data, since the transactions still stand.
    if (CancelaCartoesTEF(pag, partes))
        reabreCartoesTEF(pag);
    return false;
}

bool CancelaCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return false;
    // The payments are built from the rows as they are now, so this has to run before
    // reabreCartoesTEF clears the transaction data.
    tef->CancelaTransacoesClient(PagamentosTEF(pag.Pagamentos()));
    partes.tef->Finaliza();
    return true;
}

// Hands each TEF card of the sale to the client's transaction file, using the data stored in the
// rows when the cards were approved. The other payments in the list are passed over.
void RegistraEnvioCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return;
    try {
        for (const shared::tef::TPagamentoTEF &t : PagamentosTEF(pag.Pagamentos())) {
            if (shared::tef::TProcessoTEF::EhTEF(t))
                tef->AdicionaTransacaoArquivoTEF(
                    t.portador, t.numeroTransacao, t.finalizacao, t.valorTotal, t.codigoAutorizacao, t.data,
                    t.hora, t.ultimoCartao ? QStringLiteral("true") : QStringLiteral("false"), true);
        }
    } catch (...) {
        // The TEF is finalised on failure too, and the exception then goes on to the caller
        // unchanged.
        partes.tef->Finaliza();
        throw;
    }
    partes.tef->Finaliza();
}

void ConfirmaCartoesTEF(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return;
    // The result of the confirmation is not kept here, whereas CartoesTEFNaoEmitida stores it with
    // the sale.
    tef->Processos_ConfirmarTEF(PagamentosTEF(pag.Pagamentos()));
    partes.tef->Finaliza();
}

// Settles the TEF cards in one of two ways, depending on the answer of Confirmar_DocPendente: they
// are confirmed, or they are cancelled. Either way the outcome is stored through the recording; a
// sale without TEF cards, or without an active TEF, stores nothing.
void CartoesTEFNaoEmitida(TPagamentosFechamento &pag, const TPartesCartoes &partes)
{
    auto &g = pag.gravacao();
    TProcessoTEF *tef = iniciaComCartoesTEF(pag, partes);
    if (!tef)
        return;
    const shared::tef::TPagamentosTEF p = PagamentosTEF(pag.Pagamentos());
    if (tef->Confirmar_DocPendente()) {
        const bool confirmou = tef->Processos_ConfirmarTEF(p);
        // "S" is stored only for a confirmation that succeeded; a failed one gets the same "N" as
        // the cancellation below.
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
    // Works on a copy, so dropping the validator or filling in the hub, screen and windows does
    // not alter the parts the sequence was handed. Parts that came with their own keep them; the
    // sequence's are used where one is missing.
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
    // The member percJurosCartao goes in by reference and reaches the instalment plan loading of
    // pagaPOS; the TEF and Zoop roads do not receive it.
    if (PagaCartoes(m_pag, partesCartoes(), percJurosCartao))
        return true;
    foca(TFocoFechamento::BotaoOk);
    return false;
}

} // namespace tavil::pos::fechamento
