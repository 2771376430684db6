/*
 * Fills the list of receivables to be received, from an import, typed documents, marked rows or a
 * list saved earlier, and checks it before the receipt. Each way in finds the receivables, leaves
 * out or refuses those already received, lets the user choose between duplicates, and appends rows
 * with their current value and interest. IncluiDocumentoRecebimento and its helpers share the
 * context: its preloaded sets spare queries when present, and the user's answer about the payment
 * date is remembered there. The card fee is held both in the row and in the list's own store, so
 * adding or removing a row must update both.
 */
#include "backoffice/finance/receivables/inclusao_recebimento.h"

#include <algorithm>

#include <QFile>

#include "backoffice/finance/receivables/leitura_contas_recebimento.h"
#include "platform/core/datetime.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/dataset_file.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

using leitura::chaveDocumento;
using leitura::leContas;
using leitura::nossoNumeroDaConta;
using leitura::semZerosEsquerda;
using leitura::TCamposLinha;
using leitura::TContaLida;
using leitura::TFormasDocumento;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::ReusedQuery;

namespace {

// The receivables of a document as read in sets, else read from the database into `buscadas`.
const std::vector<TContaLida> &contasDoDocumento(TContextoRecebimento &ctx, const QString &documento,
                                                 std::vector<TContaLida> &buscadas)
{
    // Returns a reference either into the preloaded set or to `buscadas`, so the caller must keep
    // `buscadas` alive for as long as it uses the result. Documents over 25 characters go straight
    // to the database.
    if (ctx.lidos && documento.size() <= 25) {
        const QString chave = chaveDocumento(documento);
        // A key marked as read but absent from `contas` is a known miss: the empty answer is final
        // and no query is made. Only a key never read goes on to the database.
        if (ctx.lidos->formasLidas.contains(chave)) {
            const auto lidas = ctx.lidos->contas.constFind(chave);
            if (lidas != ctx.lidos->contas.cend())
                return *lidas;
            buscadas.clear();
            return buscadas;
        }
    }
    buscadas = leitura::contasDoDocumento(*ctx.conexao, documento);
    return buscadas;
}

// Gives the caller a copy of its own, which it may erase from and narrow without damaging the
// preloaded set.
std::vector<TContaLida> contasDoDocumento(TContextoRecebimento &ctx, const QString &documento)
{
    std::vector<TContaLida> buscadas;
    return contasDoDocumento(ctx, documento, buscadas);
}

QDate dataServidor(TContextoRecebimento &ctx)
{
    // With a preloaded date, the rows of one import share it and cost no query each.
    if (ctx.lidos && ctx.lidos->data.isValid())
        return ctx.lidos->data;
    return leitura::dataServidor(*ctx.conexao);
}

TCamposLinha camposDa(TContextoRecebimento &ctx, const platform::dataset::ClientDataSet &d)
{
    if (!ctx.lidos)
        return TCamposLinha(d);
    auto &campos = ctx.lidos->campos;
    // The field set is bound to one dataset, so it is built again when a different dataset comes
    // in. Without preloaded data it is built on each call.
    if (!campos || campos->lista != &d)
        campos.emplace(d);
    return *campos;
}

int itemDeAgrupamento(TContextoRecebimento &ctx, int id)
{
    if (ctx.lidos) {
        // Preloaded data that found no groups settles the question for all ids. Otherwise an id
        // missing from the map is unknown, not ungrouped, and is looked up in the database; a
        // result of 0 means no group.
        if (ctx.lidos->semGrupos)
            return 0;
        const auto lido = ctx.lidos->grupos.constFind(id);
        if (lido != ctx.lidos->grupos.cend())
            return *lido;
    }
    return ItemDeAgrupamento(*ctx.conexao, id);
}

// The card test of ContaEhCartao: the bearer's payment form, else the form of the coupon's or of the
// invoice's instalment plan (columns from `primeira` on).
const QString kColunasCartao = QStringLiteral(
    "P.ID_FMAPGTO, "
    "(select first 1 PC.ID_FMAPGTO from TB_CUPOM_CTAREC CC join TB_CUPOM CU on CU.ID_CUPOM = "
    "CC.ID_CUPOM join TB_PARCELAMENTO PC on PC.ID_PARCELA = CU.ID_PARCELA where CC.ID_CTAREC = "
    "R.ID_CTAREC), "
    "(select first 1 PN.ID_FMAPGTO from TB_NFV_CTAREC N join TB_NFVENDA_FMAPAGTO_NFCE F on "
    "F.ID_NUMPAG = N.ID_NUMPAG join TB_PARCELAMENTO PN on PN.ID_PARCELA = F.ID_PARCELA where "
    "N.ID_CTAREC = R.ID_CTAREC) ");

bool cartaoDaLinha(Query &q, int primeira)
{
    // A payment form on the bearer decides alone, even against the plans: bearer form 2 with a
    // coupon plan of form 4 is no card. The plans count only when the bearer has no form, and then
    // either one is enough.
    if (!q.field(primeira).isNull())
        return q.field(primeira).asInteger() == 4;
    return (!q.field(primeira + 1).isNull() && q.field(primeira + 1).asInteger() == 4) ||
           (!q.field(primeira + 2).isNull() && q.field(primeira + 2).asInteger() == 4);
}

QDate dataDaBaixa(const TListaRecebimento &lista, const TContextoRecebimento &ctx)
{
    // The empty date tells the callers to leave the settlement date of the row unset.
    if (lista.regras.instalacaoInterna)
        return {};
    return ctx.dataBaixa.isValid() ? ctx.dataBaixa : leitura::dataServidor(*ctx.conexao);
}

Currency valorComJuros(Connection &c, int idCliente, const QDate &vencimento, Currency valor)
{
    // Customer 0 is what incluiUma and the group path pass; the typed and marked paths pass the
    // customer of the row.
    return shared::ValorAtualizadoComJuros(idCliente, platform::TDateTime::fromDate(vencimento), valor, &c);
}

// a key of 0 is none
void poeChave(platform::dataset::Field *f, int id)
{
    if (id > 0)
        f->setAsInteger(id);
    else
        f->clear();
}

void preencheLinha(const TCamposLinha &f, const TContaLida &l)
{
    // The dataset must already be in insert state. The current value, the received value, the
    // interest and the settlement date are not set here and remain for each caller to fill.
    f.id->setAsInteger(l.id);
    f.documento->setAsString(l.documento);
    f.historico->setAsString(l.historico);
    poeChave(f.idCliente, l.idCliente);
    f.cliente->setAsString(l.nome);
    poeChave(f.idPortador, l.idPortador);
    f.descricao->setAsString(l.descricao);
    f.referencia->setAsString(l.referencia);
    f.vencimento->setValue(l.vencimento);
    f.valor->setAsCurrency(l.valor);
    poeChave(f.idStatus, l.idStatus);
    // An invalid date is stored as a null value, so that the column is empty.
    f.dataStatus->setValue(l.dataStatus.isValid() ? QVariant(l.dataStatus) : QVariant());
    f.emissao->setValue(l.emissao.isValid() ? QVariant(l.emissao) : QVariant());
    f.taxa->setAsCurrency(l.taxa);
    f.nsu->setAsString(l.nsu);
}

std::vector<TContaDuplicada> candidatos(const std::vector<TContaLida> &contas)
{
    std::vector<TContaDuplicada> r;
    // The list offered to the user carries the id, which is what the choice hands back.
    for (const auto &l : contas)
        r.push_back({l.id, l.documento, l.historico, l.vencimento, l.nome, l.valor, 0, QString()});
    return r;
}

int escolhe(TContextoRecebimento &ctx, const std::vector<TContaLida> &contas)
{
    // Without a callback to ask the user, duplicates count as not chosen, and the callers stop on
    // the negative id.
    return ctx.duplicidade ? ctx.duplicidade(candidatos(contas)) : -1;
}

void narrow(std::vector<TContaLida> &contas, int id)
{
    // An id that is not among the rows leaves the vector empty, which the callers test for.
    std::vector<TContaLida> r;
    for (const auto &l : contas)
        if (l.id == id)
            r.push_back(l);
    contas = r;
}

const QString kPerguntaGrupo = QStringLiteral(
    "O documento informado faz parte de um agrupamento de contas.\r\rDeseja %1 do agrupamento para continuar "
    "o recebimento individual dessa conta?");

bool perguntaSim(const QString &texto, const QString &titulo)
{
    // Only an explicit yes is true; whatever else the dialog returns counts as no.
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

QDate dataDoArquivo(const QString &ddmmyyyy)
{
    // Reads "05032024" as 5 March 2024. Text that does not parse gives an invalid date, which
    // incluiUma treats like no date at all.
    return QDate::fromString(ddmmyyyy.trimmed(), QStringLiteral("ddMMyyyy"));
}

// One document of IncluiDocumentoRecebimento with its value to receive: found in its forms, narrowed,
// appended.
TInclusao incluiUma(TListaRecebimento &lista, TContextoRecebimento &ctx, const QString &documento,
                    const QString &nossoNumero, Currency aReceber, bool juros, Currency taxa,
                    const QString &dataPagamento)
{
    Connection &c = *ctx.conexao;
    std::vector<TContaLida> achadas;
    QString forma;
    // Forms are asked for one at a time and an empty one ends the sequence. The search stops at
    // the first form with an open receivable, so a form whose receivables are all received does
    // not prevent a later form from matching.
    TFormasDocumento formas(documento, !nossoNumero.trimmed().isEmpty());
    for (int i = 0;; ++i) {
        const QString f = formas.at(i);
        if (f.isEmpty())
            break;
        achadas = contasDoDocumento(ctx, f);
        // open: what was received adds up to nothing
        std::erase_if(achadas, [](const TContaLida &l) { return !l.aberta(); });
        if (!achadas.empty()) {
            forma = f;
            break;
        }
    }
    if (achadas.empty()) {
        shared::MostraMensagem(
            QStringLiteral("A conta %1 não foi encontrada ou já foi recebida.").arg(documento),
            MessageKind::Warning);
        return TInclusao::Recusada;
    }
    // The bank's number is used only to separate several candidates. With a single one it is not
    // compared, so a differing number does not refuse the document.
    if (achadas.size() > 1 && !nossoNumero.trimmed().isEmpty()) {
        std::vector<TContaLida> comNumero;
        // The number is read from the database just for rows that came without it, and the flag
        // prevents a second read.
        for (auto &l : achadas)
            if (!l.nossoNumeroLido) {
                l.nossoNumero = nossoNumeroDaConta(c, l.id);
                l.nossoNumeroLido = true;
            }
        for (const auto &l : achadas)
            if (l.nossoNumero.trimmed() == nossoNumero.trimmed())
                comNumero.push_back(l);
        // If no candidate carries the number, all of them stay and the user chooses below.
        if (!comNumero.empty())
            achadas = comNumero;
    }
    if (achadas.size() > 1) {
        const int id = escolhe(ctx, achadas);
        // Cancelada differs from Recusada for the caller: a group stops at once on the first and
        // goes on to its next item after the second.
        if (id < 0) {
            shared::MostraMensagem(QStringLiteral("A importação foi cancelada."), MessageKind::Information);
            return TInclusao::Cancelada;
        }
        narrow(achadas, id);
        if (achadas.empty())
            return TInclusao::Cancelada;
    }
    const TContaLida &l = achadas.front();
    // The database found the row under its collation, which also ignores trailing blanks: a stored document
    // that differs from the form only by them is the same document, and is received.
    if (chaveDocumento(l.documento).compare(forma, Qt::CaseInsensitive) != 0) {
        shared::MostraMensagem(QStringLiteral("A conta %1 já foi recebida.").arg(forma),
                               MessageKind::Information);
        return TInclusao::Recusada;
    }
    auto &d = lista.contas();
    const TCamposLinha f = camposDa(ctx, d);
    // Finishes a row still being edited before a new one is appended.
    d.checkBrowseMode();
    d.append();
    preencheLinha(f, l);
    // The row shows the form that was searched, which may differ from the stored text in case or
    // trailing blanks.
    if (forma != l.documento)
        f.documento->setAsString(forma);
    if (!lista.regras.instalacaoInterna) {
        // The server's date is the default. The date from the file replaces it only if it parses
        // and, when `aBB` is set, only if the user agreed.
        QDate baixa = dataServidor(ctx);
        const QDate doArquivo = dataPagamento.trimmed().isEmpty() ? QDate() : dataDoArquivo(dataPagamento);
        if (doArquivo.isValid()) {
            // The question is asked once: `aDtBaixa` holds "1" or "0" afterwards, and the
            // following documents handled with the same context reuse the answer.
            if (ctx.aBB && ctx.aDtBaixa.isEmpty())
                ctx.aDtBaixa = perguntaSim(QStringLiteral("Deseja utilizar a data de pagamento registrada no "
                                                          "arquivo?"),
                                           QStringLiteral("Atenção"))
                                   ? QStringLiteral("1")
                                   : QStringLiteral("0");
            if (!ctx.aBB || ctx.aDtBaixa == QLatin1String("1"))
                baixa = doArquivo;
        }
        f.baixa->setValue(baixa);
    }
    // the card test only where interest may apply
    f.atual->setAsCurrency(juros && lista.regras.receberComJuros && !ContaEhCartao(c, l.id)
                               ? valorComJuros(c, 0, l.vencimento, l.valor)
                               : l.valor);
    // Money above the nominal value is booked as interest, with discount and addition zeroed. For
    // a value of 100.00 and 103.50 to receive, the interest is 3.50. A lower amount leaves the
    // three fields as they are.
    if (aReceber > l.valor) {
        f.juro->setAsCurrency(aReceber - l.valor);
        f.desconto->setAsCurrency(Currency());
        f.acrescimo->setAsCurrency(Currency());
    }
    f.recebido->setAsCurrency(aReceber);
    if (taxa != l.taxa)
        f.taxa->setAsCurrency(taxa);
    d.post();
    // The fee is stored by receivable id outside the row too, and RemoveTaxaCartao has to follow
    // when the row is removed.
    lista.GuardaTaxaCartao(l.id, taxa);
    // Only a notice: the row is already posted, and the result remains Incluida.
    if (!juros && aReceber > Currency() && DiferencaAcimaDoLimite(aReceber, l.valor))
        shared::MostraMensagem(
            QStringLiteral("O valor recebido do documento %1: %2 é diferente do valor no contas "
                           "a receber: %3")
                .arg(forma, FormataReais(aReceber), FormataReais(l.valor)),
            MessageKind::Information);
    return TInclusao::Incluida;
}

} // namespace

QStringList FormasDocumento(const QString &documento, bool comNossoNumero)
{
    // The order is the order of search, and repeated forms are dropped so that none is searched
    // twice.
    QStringList r;
    auto junta = [&](const QString &f) {
        if (!f.isEmpty() && !r.contains(f))
            r << f;
    };
    const QString doc = documento.trimmed();
    junta(leitura::primeiraFormaDocumento(doc));
    const QString semZeros = semZerosEsquerda(doc);
    junta(semZeros);
    junta(semZeros.toUpper());
    const int traco = doc.indexOf(QLatin1Char('-'));
    // Without a dash the number is 0 and the whole text follows it. "123-1" gives "0000123-1" and
    // "000000123-1", while "4567" gives "0000000-4567" and "000000000-4567".
    const qlonglong numero = traco < 0 ? 0 : doc.left(traco).toLongLong();
    const QString resto = traco < 0 ? doc : doc.mid(traco + 1);
    const QString numeroTexto = QString::number(numero);
    const auto numerada = [&](int largura) {
        return (numeroTexto.rightJustified(largura, QLatin1Char('0')) + QLatin1Char('-') + resto).toUpper();
    };
    if (!comNossoNumero)
        junta(numerada(7));
    junta(numerada(9));
    QString digitos;
    for (QChar ch : doc)
        if (ch.isDigit())
            digitos += ch;
    // The last form keeps only the digits, without leading zeros: "0123-1" becomes "1231".
    if (!digitos.isEmpty())
        junta(QString::number(digitos.toULongLong()));
    return r;
}

bool EhDocumentoGrupo(Connection &conexao, QString &documento)
{
    // A 25-character text made of 17 zeros, a 9 and seven more characters is cut to its last 8.
    // The parameter is a reference, so the caller goes on with the short document.
    if (documento.size() == 25 && documento.startsWith(QLatin1String("000000000000000009")))
        documento = documento.mid(17);
    if (!semZerosEsquerda(documento).startsWith(QLatin1Char('9')) || documento.size() > 25)
        return false;
    ReusedQuery q(conexao, QStringLiteral("select first 1 1 from TB_CONTA_RECEBER where DOCUMENTO = :D"));
    q->param(QStringLiteral("D")).setString(documento);
    q->open();
    // A receivable stored under the same document takes precedence: only a number starting with 9
    // that no receivable has is taken for a group.
    return q->eof();
}

TInclusao IncluiDocumentoRecebimento(TListaRecebimento &lista, TContextoRecebimento &ctx,
                                     const QString &documentoDado, const QString &nossoNumero,
                                     Currency valorPago, bool juros, Currency taxaCartao,
                                     const QString &dataPagamento)
{
    Connection &c = *ctx.conexao;
    QString documento = documentoDado.trimmed();
    // Tested with the text as given, before the group test can shorten it and before the user is
    // asked anything.
    if (lista.DocumentoNaLista(documento)) {
        shared::MostraMensagem(
            QStringLiteral("A conta %1 já encontra-se na lista de contas a receber.").arg(documento),
            MessageKind::Warning);
        return TInclusao::Recusada;
    }
    const bool grupo = EhDocumentoGrupo(c, documento);
    if (!grupo) {
        std::vector<TContaLida> buscadas;
        // Looks for the first receivable of this document that sits in a group. One question is
        // asked and one receivable removed, then the loop ends; a refusal leaves both the group
        // and the list untouched.
        for (const auto &l : contasDoDocumento(ctx, documento, buscadas)) {
            if (itemDeAgrupamento(ctx, l.id) == 0)
                continue;
            if (!perguntaSim(kPerguntaGrupo.arg(QStringLiteral("removê-lo")), QStringLiteral("Atenção")))
                return TInclusao::Recusada;
            RemoveDoAgrupamento(c, l.id);
            // The preloaded entry is now out of date. Dropping it sends the next look-up of this
            // id to the database, unless `semGrupos` is set.
            if (ctx.lidos)
                ctx.lidos->grupos.remove(l.id);
            break;
        }
        return incluiUma(lista, ctx, documento, nossoNumero, valorPago, juros, taxaCartao, dataPagamento);
    }

    struct TItem
    {
        QString documento;
        Currency valor;
        QDate vencimento;
        bool recebido = false;
    };
    std::vector<TItem> itens;
    {
        // A group is found by its document or, when it has none, by its id. The kind of the latest
        // settlement comes along, and a non-null one marks the item as received.
        Query q(c, QStringLiteral("select R.DOCUMENTO, R.VLR_CTAREC, R.DT_VENCTO, "
                                  "(select first 1 B.TIP_RECBTO from TB_CTAREC_BAIXA B where B.ID_CTAREC = "
                                  "R.ID_CTAREC order by B.ID_BAIXA desc) "
                                  "from TB_CTAREC_AGRUPA G join TB_CTAREC_AGRUPA_ITENS I on I.ID_RECAGRUPA = "
                                  "G.ID_RECAGRUPA join TB_CONTA_RECEBER R on R.ID_CTAREC = I.ID_CTAREC "
                                  "where G.DOCUMENTO = :D or (G.DOCUMENTO is null and G.ID_RECAGRUPA = :N) "
                                  "order by I.ID_RECAGRIT"));
        q.param(QStringLiteral("D")).setString(documento);
        // Drops the leading 9 to get the id of the group: "90000123" becomes 123. Text that is not
        // a number gives 0.
        q.param(QStringLiteral("N")).setInteger(documento.mid(1).toInt());
        for (q.open(); !q.eof(); q.next())
            itens.push_back(
                {q.field(0).asString(), q.field(1).asCurrency(), q.field(2).asDate(), !q.field(3).isNull()});
    }
    if (itens.empty()) {
        shared::MostraMensagem(QStringLiteral("Agrupamento não encontrado. Documento: ") + documento,
                               MessageKind::Warning);
        return TInclusao::Recusada;
    }
    // All items are checked before the first one is added, so that a listed or received item
    // refuses the group while the list is still unchanged.
    for (const auto &i : itens) {
        if (lista.DocumentoNaLista(i.documento)) {
            shared::MostraMensagem(QStringLiteral("Agrupamento já informado.\r"), MessageKind::Warning);
            return TInclusao::Recusada;
        }
        if (i.recebido) {
            shared::MostraMensagem(
                QStringLiteral("Uma conta do agrupamento já foi recebida: %1\rO recebimento será "
                               "cancelado.")
                    .arg(i.documento),
                MessageKind::Warning);
            return TInclusao::Recusada;
        }
    }
    // The starting value of each item is its nominal amount, or the amount with interest when both
    // settings ask for it.
    std::vector<Currency> valores;
    for (const auto &i : itens)
        valores.push_back(lista.regras.receberComJuros && ctx.calcularJurosAgrupada
                              ? valorComJuros(c, 0, i.vencimento, i.valor)
                              : i.valor);
    if (valorPago > Currency()) {
        std::vector<Currency> nominais;
        for (const auto &i : itens)
            nominais.push_back(i.valor);
        const auto distribuidos = DistribuiValorGrupo(valorPago, nominais);
        Currency soma;
        for (Currency v : nominais)
            soma += v;
        // The distribution replaces these values only when the payment exceeds the nominal sum.
        // With items of 100.00 and 50.00, a payment of 160.00 is distributed, while one of 150.00
        // or less leaves the values set above.
        if (valorPago > soma)
            valores = distribuidos;
    }
    // One included item is enough for the group to count as included. A cancelled choice returns
    // immediately, and the items added before it stay in the list and in the accumulated total.
    TInclusao r = TInclusao::Recusada;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const TInclusao u = incluiUma(lista, ctx, itens[k].documento, QString(), valores[k], juros,
                                      Currency(), dataPagamento);
        if (u == TInclusao::Cancelada)
            return u;
        if (u == TInclusao::Incluida) {
            r = u;
            ctx.totalAcumulado += valores[k];
        }
    }
    return r;
}

TDocumentoDigitado IncluiDocumentoDigitado(TListaRecebimento &lista, TContextoRecebimento &ctx,
                                           const QString &texto)
{
    TDocumentoDigitado r;
    Connection &c = *ctx.conexao;
    const QString documento = texto.trimmed();
    if (documento.isEmpty())
        return r;
    // Eight characters starting with 9 have the shape of a group number, so the text takes the
    // import path, which can open groups. The paid value of zero means that nothing is distributed
    // and each item of a group keeps its own value.
    if (documento.size() == 8 && documento.startsWith(QLatin1Char('9'))) {
        r.incluido = IncluiDocumentoRecebimento(lista, ctx, documento, QString(), Currency(), true,
                                                Currency(), QString()) == TInclusao::Incluida;
        return r;
    }
    // Typed documents are read directly from the database, without the preloaded sets and without
    // trying other forms of the number.
    std::vector<TContaLida> contas = leitura::contasDoDocumento(c, documento);
    for (const auto &l : contas) {
        if (ItemDeAgrupamento(c, l.id) == 0)
            continue;
        // A refusal is reported to the form through the two flags, and nothing is removed or
        // added.
        if (!perguntaSim(kPerguntaGrupo.arg(QStringLiteral("remove-lo")), QStringLiteral("Atenção"))) {
            r.saiuUmaConta = true;
            r.limparCampo = true;
            return r;
        }
        RemoveDoAgrupamento(c, l.id);
        break;
    }
    // Reported by a flag and without a message here, which leaves the reaction to the form. It
    // comes after the group question, so a receivable may have left its group by now.
    if (lista.DocumentoNaLista(documento)) {
        r.jaListado = true;
        return r;
    }
    // Tested before the received ones are erased, because afterwards an unknown document and a
    // fully received one would both be an empty vector and could not get different messages.
    if (contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Esta conta não está cadastrada."), MessageKind::Information);
        return r;
    }
    std::erase_if(contas, [](const TContaLida &l) { return !l.aberta(); });
    if (contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Esta conta já foi recebida."), MessageKind::Warning);
        r.limparCampo = true;
        return r;
    }
    if (contas.size() > 1) {
        const int id = escolhe(ctx, contas);
        if (id < 0) {
            r.limparCampo = true;
            return r;
        }
        narrow(contas, id);
    }
    // The comparison is exact, so a row the database matched despite different case or trailing
    // blanks is refused here. It also guards against a choice that matched no row.
    if (contas.empty() || contas.front().documento != documento) {
        shared::MostraMensagem(QStringLiteral("Esta conta não foi cadastrada."), MessageKind::Information);
        r.limparCampo = true;
        return r;
    }
    auto &d = lista.contas();
    const TCamposLinha f(d);
    // Determined once before the loop, so all rows added by this call carry the same date.
    const QDate baixa = dataDaBaixa(lista, ctx);
    for (const auto &l : contas) {
        if (lista.DocumentoNaLista(l.documento))
            continue;
        d.checkBrowseMode();
        d.append();
        preencheLinha(f, l);
        if (baixa.isValid())
            d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(baixa);
        // Reconciliations and card receivables are taken at their nominal value without interest.
        // In a reconciliation the card query is not even run.
        const bool nominal = lista.regras.conciliacao || ContaEhCartao(c, l.id);
        d.fieldByName(QStringLiteral("VLR_ATUAL"))
            .setAsCurrency(nominal ? l.valor : valorComJuros(c, l.idCliente, l.vencimento, l.valor));
        // The interest is what the current value adds to the nominal one: 102.30 for a receivable
        // of 100.00 gives 2.30.
        if (lista.regras.receberComJuros)
            d.fieldByName(QStringLiteral("VLR_JURO"))
                .setAsCurrency(d.fieldByName(QStringLiteral("VLR_ATUAL")).asCurrency() - l.valor);
        // The fee is stored first, then the received value and the discount or addition are worked
        // out, all while the row is still open for editing. Posting must come last.
        lista.GuardaTaxaCartao(l.id, l.taxa);
        lista.PreencheValorRecebido();
        lista.CalculaDescontoAcrescimo();
        d.post();
        // An account the user already set is not overridden. If several rows bring an account, the
        // last one is suggested.
        if (ctx.contaBancaria.isEmpty() && l.contaBancaria > 0)
            ctx.contaBancariaSugerida = QString::number(l.contaBancaria);
        r.incluido = true;
    }
    return r;
}

int ItemDeAgrupamento(Connection &conexao, int idContaReceber)
{
    ReusedQuery q(conexao, QStringLiteral(
                               "select first 1 ID_RECAGRIT from TB_CTAREC_AGRUPA_ITENS where ID_CTAREC = :ID "
                               "order by ID_RECAGRIT"));
    q->param(QStringLiteral("ID")).setInteger(idContaReceber);
    q->open();
    // The answer is the lowest item id of the receivable, or 0 when it belongs to no group.
    return q->eof() ? 0 : q->field(0).asInteger();
}

bool RemoveDoAgrupamento(Connection &conexao, int idContaReceber)
{
    try {
        // The item is deleted and the group's total reduced in one transaction, so the total
        // cannot drift from its items when one of the two statements fails.
        platform::db::Transaction t(conexao);
        Query item(
            conexao,
            QStringLiteral("select first 1 I.ID_RECAGRIT, I.ID_RECAGRUPA, R.VLR_CTAREC from "
                           "TB_CTAREC_AGRUPA_ITENS I join TB_CONTA_RECEBER R on R.ID_CTAREC = I.ID_CTAREC "
                           "where I.ID_CTAREC = :ID order by I.ID_RECAGRIT"),
            &t);
        item.param(QStringLiteral("ID")).setInteger(idContaReceber);
        item.open();
        // A receivable that is in no group is already in the wanted state, so this counts as
        // success.
        if (item.eof()) {
            t.commit();
            return true;
        }
        const int idItem = item.field(0).asInteger();
        const int idGrupo = item.field(1).asInteger();
        const Currency valor = item.field(2).isNull() ? Currency() : item.field(2).asCurrency();
        item.close();
        // Firebird's "with lock" holds the group row until the transaction ends, so that two
        // removals from the same group cannot change its total at the same time.
        Query trava(conexao,
                    QStringLiteral("select ID_RECAGRUPA from TB_CTAREC_AGRUPA where ID_RECAGRUPA = :G "
                                   "with lock"),
                    &t);
        trava.param(QStringLiteral("G")).setInteger(idGrupo);
        trava.open();
        trava.close();
        // The subtraction is done by the database on the stored total: a group of 300.00 losing an
        // item of 100.00 is left with 200.00.
        Query baixa(conexao,
                    QStringLiteral("update TB_CTAREC_AGRUPA set VLR_CTAREC = VLR_CTAREC - :V where "
                                   "ID_RECAGRUPA = :G"),
                    &t);
        baixa.param(QStringLiteral("V")).setCurrency(valor);
        baixa.param(QStringLiteral("G")).setInteger(idGrupo);
        baixa.execute();
        Query apaga(conexao, QStringLiteral("delete from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRIT = :I"), &t);
        apaga.param(QStringLiteral("I")).setInteger(idItem);
        apaga.execute();
        t.commit();
        return true;
    } catch (const std::exception &e) {
        // A database error shows its own message, other exceptions their standard text. The caller
        // gets false.
        const auto *db = dynamic_cast<const platform::db::DbError *>(&e);
        shared::MostraMensagem(QStringLiteral("Não foi possível excluir.\r\r") +
                                   (db ? db->message() : QString::fromUtf8(e.what())),
                               MessageKind::Warning);
        return false;
    }
}

bool ValidaContasListadas(TListaRecebimento &lista, Connection &conexao, bool avisar)
{
    auto &d = lista.contas();
    d.checkBrowseMode();
    bool removeu = false;
    d.first();
    while (!d.eof()) {
        // Open means that the receivable still exists and its settlements add up to zero. The
        // coalesce makes one without settlements count as zero too.
        Query q(conexao,
                QStringLiteral("select first 1 1 from TB_CONTA_RECEBER R where R.ID_CTAREC = :ID and "
                               "coalesce((select sum(B.VLR_RECEB) from TB_CTAREC_BAIXA B where "
                               "B.ID_CTAREC = R.ID_CTAREC), 0) = 0"));
        q.param(QStringLiteral("ID")).setInteger(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
        q.open();
        if (q.eof()) {
            if (avisar)
                shared::MostraMensagem(
                    QStringLiteral("A conta %1\nnão foi encontrada ou já foi recebida, e será "
                                   "desconsiderada.")
                        .arg(d.fieldByName(QStringLiteral("DOCUMENTO")).asString()),
                    MessageKind::Information);
            // The fee goes first, because the id is read from the current row and the deletion
            // moves away from it.
            lista.RemoveTaxaCartao(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
            // After a deletion the next row becomes the current one, so only the other branch
            // moves forward. Moving here as well would skip a row unchecked.
            d.deleteRecord();
            removeu = true;
        } else
            d.next();
    }
    return removeu;
}

Currency CarregaCreditoCliente(Connection &conexao, int idCliente)
{
    return shared::SaldoVisaoCredito(shared::kLivroCreditoCliente, idCliente, conexao, nullptr);
}

bool ContaEhCartao(Connection &conexao, int idContaReceber)
{
    // The left join keeps receivables without a bearer, which are then judged by their instalment
    // plans. An unknown id answers false.
    ReusedQuery q(conexao, QStringLiteral("select ") + kColunasCartao +
                               QStringLiteral("from TB_CONTA_RECEBER R left join TB_CONTA_PORTADOR P on "
                                              "P.ID_PORTADOR = R.ID_PORTADOR where R.ID_CTAREC = :ID"));
    q->param(QStringLiteral("ID")).setInteger(idContaReceber);
    q->open();
    return !q->eof() && cartaoDaLinha(*q, 0);
}

bool CarregaContasMarcadas(TListaRecebimento &lista, TContextoRecebimento &ctx, int modulo, int idFuncionario)
{
    Connection &c = *ctx.conexao;
    const auto contas =
        leContas(c,
                 QStringLiteral("exists (select 1 from TB_TEMP_MARCADO M where M.ID_REGISTRO = "
                                "R.ID_CTAREC and M.ID_MODULO = :M and M.ID_FUNCIONARIO = :F)"),
                 [&](Query &q) {
                     q.param(QStringLiteral("M")).setInteger(modulo);
                     q.param(QStringLiteral("F")).setInteger(idFuncionario);
                 });
    auto &d = lista.contas();
    const TCamposLinha f(d);
    const QDate baixa = dataDaBaixa(lista, ctx);
    bool diferentes = false;
    int anterior = -1;
    // The ids already listed are taken before the loop, so marking a receivable that is in the
    // list does not add it twice.
    const auto ids = lista.IdsListados();
    for (const auto &l : contas) {
        if (std::find(ids.begin(), ids.end(), l.id) != ids.end())
            continue;
        // Each added row is compared with the one added before it. Rows listed earlier are left
        // out, so the result speaks only of the customers among the newly added receivables.
        if (anterior >= 0 && anterior != l.idCliente)
            diferentes = true;
        anterior = l.idCliente;
        d.checkBrowseMode();
        d.append();
        preencheLinha(f, l);
        if (baixa.isValid())
            f.baixa->setValue(baixa);
        // Only a reconciliation has a fee here: the instalment less its net value, so 100.00 with
        // 97.50 net gives 2.50. With no record or a null result it is zero, and it replaces the
        // fee preencheLinha has just set.
        Currency taxa;
        if (lista.regras.conciliacao) {
            Query t(c,
                    QStringLiteral(
                        "select VLR_PARCELA - VLR_LIQUIDO from TB_CTAREC_CONCIL_ADM where ID_CTAREC = :ID"));
            t.param(QStringLiteral("ID")).setInteger(l.id);
            t.open();
            if (!t.eof() && !t.field(0).isNull())
                taxa = t.field(0).asCurrency().rounded(2);
        }
        d.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).setAsCurrency(taxa);
        const bool nominal = lista.regras.conciliacao || ContaEhCartao(c, l.id);
        const Currency atual = nominal ? l.valor : valorComJuros(c, l.idCliente, l.vencimento, l.valor);
        d.fieldByName(QStringLiteral("VLR_ATUAL")).setAsCurrency(atual);
        if (lista.regras.receberComJuros)
            d.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(atual - l.valor);
        // With interest enabled the row proposes the current value as received, so received less
        // interest equals the nominal value. Otherwise it proposes the nominal value.
        d.fieldByName(QStringLiteral("VLR_RECEB"))
            .setAsCurrency(lista.regras.receberComJuros ? atual : l.valor);
        d.post();
        lista.GuardaTaxaCartao(l.id, taxa);
    }
    return diferentes;
}

std::vector<TContaDiferenca> ContasDiferenca(Connection &conexao, Currency total, Currency totalLista,
                                             bool instalacaoInterna)
{
    // More received than listed selects the accounts starting with 4; less, or an equal amount,
    // those starting with 3.
    const QString grupo = total > totalLista ? QStringLiteral("4") : QStringLiteral("3");
    QString sql =
        QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where STATUS = 'A' and "
                       "((COD_CONTA starting with :G and char_length(COD_CONTA) >= 13)");
    // This alternative sits inside the bracket opened in the base text and closed below. Outside
    // it, inactive accounts would come through as well.
    if (instalacaoInterna)
        sql += QStringLiteral(" or (COD_CONTA starting with '6' and char_length(COD_CONTA) >= 10)");
    sql += QStringLiteral(") order by COD_CONTA");
    Query q(conexao, sql);
    q.param(QStringLiteral("G")).setString(grupo);
    std::vector<TContaDiferenca> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

TValoresLinha VerificaValoresLinha(TListaRecebimento &lista, Connection &conexao, bool parcialInformado)
{
    auto &d = lista.contas();
    // A first row still being inserted leaves the dataset empty although there is a row to check,
    // hence the test of the state.
    if (!d.active() || (d.isEmpty() && d.state() != platform::dataset::DataSetState::Insert))
        return TValoresLinha::SemLinha;
    auto v = [&](const char *c) { return d.fieldByName(QLatin1String(c)).asCurrency(); };
    // Receiving nothing takes the row off the list. A row not yet posted is only cancelled; a
    // posted one is deleted along with its stored fee.
    if (v("VLR_RECEB") == Currency()) {
        if (d.state() == platform::dataset::DataSetState::Insert)
            d.cancel();
        else {
            lista.RemoveTaxaCartao(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
            d.deleteRecord();
        }
        return TValoresLinha::Removida;
    }
    // Takes the extras out again so that the result compares with the nominal value. For a
    // receivable of 100.00, receiving 103.00 with 2.00 interest and 1.00 addition gives 100.00,
    // and so does 95.00 with a discount of 5.00.
    const Currency liquido = v("VLR_RECEB") - v("VLR_JURO") - v("VLR_ACRESC") + v("VLR_DESC");
    const Currency nominal = v("VLR_CTAREC");
    if (liquido > nominal) {
        shared::MostraMensagem(
            QStringLiteral("A soma dos valores não está correta.\nO valor recebido está maior do "
                           "que\nValor da Conta - Descontos + Acréscimos + juros "),
            MessageKind::Information);
        return TValoresLinha::Maior;
    }
    // Less than the nominal value is a partial receipt: 60.00 of 100.00 leaves a difference of
    // 40.00 for a new receivable. `parcialInformado` turns the question into a notice.
    if (liquido < nominal) {
        Query q(conexao,
                QStringLiteral("select first 1 1 from TB_CONSIGNADO_DEVOL_PARCIAL where ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
        q.open();
        if (!q.eof()) {
            shared::MostraMensagem(
                QStringLiteral("Não é possível efetuar recebimento parcial. Conta gerada através "
                               "da devolução parcial de venda consignada."),
                MessageKind::Information);
            // The field can only be changed in edit or insert state. The nominal value is put
            // back, and the row stays open so the user can go on with it.
            if (d.state() == platform::dataset::DataSetState::Browse)
                d.edit();
            d.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(nominal);
            return TValoresLinha::ParcialRecusada;
        }
        if (parcialInformado)
            shared::MostraMensagem(
                QStringLiteral("O sistema irá criar uma conta nova com a diferença no valor de R$ %1.")
                    .arg(FormataValorVirgula(nominal - liquido)),
                MessageKind::Information);
        else if (!perguntaSim(
                     QStringLiteral("O valor recebido está menor do que \nvalor da conta - descontos + "
                                    "acréscimos + juros \nO sistema irá criar uma conta nova com a "
                                    "diferença. \n\nConfirma?"),
                     QString()))
            return TValoresLinha::ParcialNegada;
    }
    // The row is posted only once it has been accepted; the refusals above leave it unposted if it
    // was being edited.
    d.checkBrowseMode();
    return TValoresLinha::Aceita;
}

QString ArquivoListaAdiada(const QString &pasta, int idFuncionario)
{
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    // The number is padded to four digits, so employee 7 gets "TVL_U0007.REC"; longer numbers are
    // not cut. Each employee thus has one file per folder, and saving again uses the same name.
    return p + QStringLiteral("TVL_U%1.REC").arg(idFuncionario, 4, 10, QLatin1Char('0'));
}

void SalvaListaAdiada(TListaRecebimento &lista, const QString &arquivo)
{
    // Posts a row still being edited, so that it is part of the saved file.
    lista.contas().checkBrowseMode();
    platform::dataset::SalvaDataSetArquivo(lista.contas(), arquivo);
}

bool CarregaListaAdiada(TListaRecebimento &lista, const QString &arquivo)
{
    if (!QFile::exists(arquivo))
        return false;
    try {
        platform::dataset::CarregaDataSetArquivo(lista.contas(), arquivo);
    } catch (const std::exception &) {
        // An unreadable file is set aside under the name ".bad", so the next start does not fail
        // on it again. An earlier one is removed first, because QFile::rename does not overwrite.
        QFile::remove(arquivo + QStringLiteral(".bad"));
        QFile::rename(arquivo, arquivo + QStringLiteral(".bad"));
        // A failed load may leave the dataset closed; creating it anew gives the caller an empty
        // list that can be used.
        if (!lista.contas().active())
            lista.contas().createDataSet();
        return false;
    }
    // Deleted only after a successful load, so the same list is not offered a second time.
    QFile::remove(arquivo);
    lista.RemoveLinhasVazias();
    // The fees kept outside the rows are rebuilt from the fee column. Each id is located first
    // because the field is read from the current row.
    for (int id : lista.IdsListados()) {
        lista.contas().locate(QStringLiteral("ID_CTAREC"), id);
        lista.GuardaTaxaCartao(id,
                               lista.contas().fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).asCurrency());
    }
    return true;
}

} // namespace tavil::backoffice::contas
