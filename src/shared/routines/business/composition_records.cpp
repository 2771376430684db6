/*
 * Writes productions and the components they consume into the stock tables, and checks a component
 * list before a production. The functions outside the class raise on failure, while the class
 * methods wrap them and turn a failed step into a shown message plus 0 or false. Control runs from
 * a class method through Mostrando to a named step in Passo, and from there to one statement on
 * the caller's transaction. A production has to be recorded first, since its key links the
 * components, and a component's key in turn links its lots and serials. A failure leaves the
 * earlier statements pending in the transaction, so the caller must roll back.
 */
#include "shared/routines/business/composition_records.h"

#include <QSet>

#include "shared/routines/business/composition_writes.h"
#include "shared/routines/db/query_binding.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The struct's defaults: a pause of 50 ms and 100 further tries, which comes to about 5 s of
// pauses for one statement that keeps failing.
constexpr tFuncoesComposicao::TRetentativa kRetentativa{};

// One write step: the engine's error becomes the step's text followed by the engine's message.
template <class F> void Passo(const char *texto, F &&escrita)
{
    try {
        escrita();
    } catch (const DbError &e) {
        // Only DbError is translated here. Any other exception passes through unchanged, and
        // Mostrando does not catch it either, so it reaches the caller of the class method. The
        // step texts hold accented letters and are read as UTF-8.
        throw EFalhaGravacaoComposicao(QString::fromUtf8(texto) + e.message());
    }
}

void Executa(Transaction &t, const QString &sql, const QVariantList &valores)
{
    // Tying the query to both the connection and `t` makes the statement part of the caller's
    // transaction, so it is undone by the caller's rollback.
    Query q(t.connection(), &t);
    PreparaConsulta(q, sql, valores);
    q.execute();
}

// Differs from Executa only in the last step: the values are bound once, then the retry routine
// runs the query. An error that outlasts the tries surfaces as it would from Executa and gets its
// text in Passo.
void ExecutaRetentando(Transaction &t, const QString &sql, const QVariantList &valores,
                       tFuncoesComposicao::TRetentativa r)
{
    Query q(t.connection(), &t);
    PreparaConsulta(q, sql, valores);
    shared::ExecSQLComRetentativa(q, r.pausaMs, r.tentativas);
}

QVariant Valor(Currency c)
{
    // Carries the amount as a Currency inside the variant, with no detour through a floating-point
    // number that could alter its decimals.
    return QVariant::fromValue(c);
}

// Shows a failure of a write and answers `falha`.
template <class R, class F> R Mostrando(R falha, F &&escrita)
{
    // The type of `falha` fixes the result type, so 0 serves the methods that answer a key and
    // false those that answer success. A real result must therefore never equal `falha`, or
    // callers would take it for a failure.
    try {
        return escrita();
    } catch (const EFalhaGravacaoComposicao &e) {
        shared::MostraMensagem(e.mensagem, MessageKind::Error);
        return falha;
    }
}

} // namespace

// The text is kept twice: as a standard string for what(), and as a QString that Mostrando shows
// without converting it back.
EFalhaGravacaoComposicao::EFalhaGravacaoComposicao(const QString &texto)
    : std::runtime_error(texto.toStdString()), mensagem(texto)
{
}

void GravaLotesComponente(Transaction &t, const std::vector<TLoteBaixaItem> &lotes, int idItemComp,
                          tFuncoesComposicao::TRetentativa r)
{
    for (const TLoteBaixaItem &l : lotes) {
        // A negative quantity would raise the lot's balance in the UPDATE below (5 - (-1) = 6), so
        // such a row is left out of both statements.
        if (l.qtdBaixa <= Currency())
            continue;
        // The link row and the balance are separate steps so that the message tells which one
        // failed. Both must succeed for the lot to agree with its usage row; a failure in either
        // leaves the loop at once, with the earlier lots already written in the transaction.
        Passo("Encontramos um erro na gravação da tabela de lote dos itens da composição. \r\n", [&] {
            ExecutaRetentando(
                t, QStringLiteral("INSERT INTO TB_EST_LOTE_BX (ID_ITEMCOMP, ID_LOTE, QTD) VALUES (?, ?, ?)"),
                {idItemComp, l.idLote, Valor(l.qtdBaixa)}, r);
        });
        Passo("Erro ao atualizar o lote dos itens da composição no estoque.\r\n", [&] {
            ExecutaRetentando(
                t,
                QStringLiteral("UPDATE TB_LOTE SET QTD_ATUAL = COALESCE(QTD_ATUAL, 0) - ? WHERE ID_LOTE = ?"),
                {Valor(l.qtdBaixa), l.idLote}, r);
        });
    }
}

void GravaSeriaisComponente(Transaction &t, const std::vector<TSerialBaixaItem> &seriais, int idItemComp)
{
    // These statements go through Executa, so a deadlock here raises at the first try, unlike in
    // the lot writer.
    for (const TSerialBaixaItem &s : seriais) {
        Passo("Erro ao atualizar o status do serial do item.\r\n", [&] {
            Executa(t, QStringLiteral("UPDATE TB_EST_SERIAL SET STATUS = 'I' WHERE ID_SERIAL = ?"),
                    {s.idSerial});
        });
        Passo("Encontramos um erro na gravação da tabela de serial dos itens da composição. \r\n", [&] {
            Executa(t, QStringLiteral("INSERT INTO TB_EST_SERIAL_BX (ID_ITEMCOMP, ID_SERIAL) VALUES (?, ?)"),
                    {idItemComp, s.idSerial});
        });
    }
}

int GravaOrdemProducao(Transaction &t, const TOrdemProducao &o, tFuncoesComposicao::TRetentativa r)
{
    // The key is drawn before the INSERT because it is both a column value and the result. An
    // INSERT that fails afterwards leaves a gap in the numbering.
    const int id = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_EST_COMP_PRODUCAO_ID"));
    // Date and time are split into two columns. An absent moment gives a null for both, which
    // COALESCE in the INSERT replaces with the server's clock, so a start can be given while the
    // end is left to the server.
    const auto data = [](const std::optional<QDateTime> &m) { return m ? QVariant(m->date()) : QVariant(); };
    const auto hora = [](const std::optional<QDateTime> &m) { return m ? QVariant(m->time()) : QVariant(); };
    ExecutaRetentando(
        t,
        QStringLiteral(
            "INSERT INTO TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_COMPOSICAO, ID_IDENTIFICADOR, QT_COMPPRO,"
            " DT_COMPPRO, HR_COMPPRO, DT_COMPPRO_FIM, HR_COMPPRO_FIM, OBSERVACAO, GERADO, MONTADO,"
            " TEMPO_PRODUCAO, ID_FUNCIONARIO) VALUES (?, ?, ?, ?, COALESCE(CAST(? AS DATE), CURRENT_DATE),"
            " COALESCE(CAST(? AS TIME), CURRENT_TIME), COALESCE(CAST(? AS DATE), CURRENT_DATE),"
            " COALESCE(CAST(? AS TIME), CURRENT_TIME), ?, 'S', 'M', '000:00', ?)"),
        {id, o.idComposicao > 0 ? QVariant(o.idComposicao) : QVariant(), o.idIdentificador,
         Valor(o.quantidade), data(o.inicio), hora(o.inicio), data(o.fim), hora(o.fim),
         o.observacao ? QVariant(*o.observacao) : QVariant(), int(shared::CodigoFuncionarioLogado)},
        r);
    return id;
}

void SomaEstoqueProduzido(Transaction &t, int idIdentificador, Currency quantidade,
                          tFuncoesComposicao::TRetentativa r)
{
    // COALESCE makes a null balance count as 0; without it null + 5 would stay null and the
    // produced quantity would be lost.
    ExecutaRetentando(t,
                      QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = COALESCE(QTD_ATUAL, 0) + ?"
                                     " WHERE ID_IDENTIFICADOR = ?"),
                      {Valor(quantidade), idIdentificador}, r);
}

int GravaComponenteUsado(Transaction &t, const TComponenteUsado &u, tFuncoesComposicao::TRetentativa r)
{
    // A caller that already holds a key, for instance because other rows refer to it, passes it
    // and gets the same one back.
    const int id = u.idItemComp > 0
                       ? u.idItemComp
                       : shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_EST_COMP_ITEM_USADO_ID"));
    // The clock is read once so that DT_BAIXA and HR_BAIXA belong to the same moment; two readings
    // around midnight could pair the old date with the new time.
    const QDateTime agora = QDateTime::currentDateTime();
    ExecutaRetentando(
        t,
        QStringLiteral("INSERT INTO TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, QTD_ITEM, DT_BAIXA,"
                       " HR_BAIXA, PRC_MEDIO, PRC_VENDA, ID_IDENTIFICADOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, u.idCompPro, Valor(u.quantidade), agora.date(), agora.time(), Valor(u.prcMedio),
         Valor(u.prcVenda), u.idIdentificador},
        r);
    return id;
}

namespace {

// Runs the order and the stock increase as two steps under the default retries. The two empty
// braces leave start and end absent. The key is answered only after both steps succeed, so a
// failed stock update does not hand out the key of the order already inserted.
int GravaProducao(Transaction &t, int idComposicao, int idIdentificador, Currency qtd, const QString &obs)
{
    int id = 0;
    Passo("Encontramos um erro na gravação da tabela de composição. \r\n", [&] {
        id = GravaOrdemProducao(t, {idComposicao, idIdentificador, qtd, {}, {}, obs}, kRetentativa);
    });
    Passo("Encontramos um erro ao alterar estoque da composição.\r\n",
          [&] { SomaEstoqueProduzido(t, idIdentificador, qtd, kRetentativa); });
    return id;
}

int GravaItemUsado(Transaction &t, int idInsumo, int idCompPro, int idItemComp, Currency prcVenda,
                   Currency prcMedio, Currency qtd)
{
    Passo("Encontramos um erro na gravação da tabela de itens da composição. \r\n", [&] {
        // The fields are filled by position: the average price comes before the sale price here,
        // the reverse of this function's parameters. All three amounts are Currency, so swapping
        // them would still compile.
        idItemComp =
            GravaComponenteUsado(t, {idItemComp, idCompPro, idInsumo, qtd, prcMedio, prcVenda}, kRetentativa);
    });
    // A quantity of 0 still leaves a usage row but skips the stock update. A negative one passes
    // the test and raises the stock: 10 - (-2) = 12.
    if (qtd != Currency())
        Passo("Encontramos um erro na baixa dos itens da composição. \r\n", [&] {
            ExecutaRetentando(
                t,
                QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = COALESCE(QTD_ATUAL, 0) - ?"
                               " WHERE ID_IDENTIFICADOR = ?"),
                {Valor(qtd), idInsumo}, kRetentativa);
        });
    return idItemComp;
}

} // namespace

int tFuncoesComposicao::Grava(Transaction &t, int id_Composicao, int id_Identificador, Currency cQtdeProduzir,
                              const QString &Obs)
{
    return Mostrando(0,
                     [&] { return GravaProducao(t, id_Composicao, id_Identificador, cQtdeProduzir, Obs); });
}

int tFuncoesComposicao::Grava_Item(Transaction &t, int id_IdentInsumo, int iIdComp_Producao, int iID_ItemComp,
                                   Currency cPrc_Venda, Currency cPrc_Medio, Currency cQtdeProduzir)
{
    return Mostrando(0, [&] {
        return GravaItemUsado(t, id_IdentInsumo, iIdComp_Producao, iID_ItemComp, cPrc_Venda, cPrc_Medio,
                              cQtdeProduzir);
    });
}

bool tFuncoesComposicao::GravaLote_Item(Transaction &t, const std::vector<TLoteBaixaItem> &cdsLote,
                                        int iID_ItemComp)
{
    // The writer returns nothing, so reaching `return true` is what signals success; an exception
    // skips it and Mostrando answers false.
    return Mostrando(false, [&] {
        GravaLotesComponente(t, cdsLote, iID_ItemComp, kRetentativa);
        return true;
    });
}

bool tFuncoesComposicao::GravaSerial_Item(Transaction &t, const std::vector<TSerialBaixaItem> &cdsSeriais,
                                          int iID_ItemComp)
{
    return Mostrando(false, [&] {
        GravaSeriaisComponente(t, cdsSeriais, iID_ItemComp);
        return true;
    });
}

bool tFuncoesComposicao::Baixa_FichaTecnica(Transaction &t, int idPreVenda, const QList<int> &IDs_Ignorar)
{
    // The items themselves (type 0) and their pizza flavours (type 1), each joined to the technical sheet
    // of its product for the item's size, without the inputs the customer removed (from the item, or from
    // that flavour).
    static const QString sql = QStringLiteral(
        "SELECT I.ID_ITEMPREV, 0 AS TIPO, 0 AS ID_ITEM_PIZZA, I.ID_IDENTIF AS ID_IDENTIFICADOR, I.QTD_ITEM,"
        " CAST(1 AS NUMERIC(18,4)) AS FRACAO, F.ORDEM, F.ID_IDENT_INSUMO, F.QTD AS QTD_INSUMO"
        " FROM TB_PREVENDA_ITEM I"
        " JOIN TB_EST_IDENTIFICADOR D ON D.ID_IDENTIFICADOR = I.ID_IDENTIF"
        " JOIN TB_EST_FICHATECNICA F ON F.ID_ESTOQUE = D.ID_ESTOQUE"
        "  AND COALESCE(F.ID_TAMANHO, 0) = COALESCE(I.ID_TAMANHO, 0)"
        " WHERE I.ID_PREVENDA = ? AND I.ITEM_CANCEL = 'N'"
        "  AND NOT EXISTS(SELECT 1 FROM TB_PREVENDA_ITEM_FICHATEC X WHERE X.ID_ITEMPREV = I.ID_ITEMPREV"
        "   AND X.ID_IDENT_INSUMO = F.ID_IDENT_INSUMO AND X.ID_ITEM_PIZZA IS NULL)"
        " UNION ALL"
        " SELECT I.ID_ITEMPREV, 1, Z.ID_ITEM_PIZZA, Z.ID_IDENTIFICADOR, I.QTD_ITEM, Z.QTD, F.ORDEM,"
        " F.ID_IDENT_INSUMO, F.QTD"
        " FROM TB_PREVENDA_ITEM I"
        " JOIN TB_PREVENDA_ITEM_PIZZA Z ON Z.ID_ITEMPREV = I.ID_ITEMPREV"
        " JOIN TB_EST_IDENTIFICADOR D ON D.ID_IDENTIFICADOR = Z.ID_IDENTIFICADOR"
        " JOIN TB_EST_FICHATECNICA F ON F.ID_ESTOQUE = D.ID_ESTOQUE"
        "  AND COALESCE(F.ID_TAMANHO, 0) = COALESCE(I.ID_TAMANHO, 0)"
        " WHERE I.ID_PREVENDA = ? AND I.ITEM_CANCEL = 'N'"
        "  AND NOT EXISTS(SELECT 1 FROM TB_PREVENDA_ITEM_FICHATEC X WHERE X.ID_ITEMPREV = I.ID_ITEMPREV"
        "   AND X.ID_IDENT_INSUMO = F.ID_IDENT_INSUMO AND X.ID_ITEM_PIZZA = Z.ID_ITEM_PIZZA)"
        " ORDER BY 1, 2, 3, 7");
    // One input to consume. qtdItem already includes the flavour's fraction: 2 pizzas with a
    // flavour of 0.5 give 1, while a row of the item itself has fraction 1 and keeps 2.
    struct TLinha
    {
        int idItemPrev, idIdentificador, idInsumo;
        Currency qtdItem, qtdInsumo;
    };
    // All rows are read into memory and the query ends with its scope before the first write, so
    // no cursor stays open while productions are recorded.
    std::vector<TLinha> linhas;
    {
        const QSet<int> ignorar(IDs_Ignorar.begin(), IDs_Ignorar.end());
        Query q(t.connection(), &t);
        // The pre-sale key is bound twice, once for each half of the UNION. The fields below are
        // read by position, so a change to the column list must be matched in those indexes and in
        // the ORDER BY numbers.
        PreparaConsulta(q, sql, {idPreVenda, idPreVenda});
        for (q.open(); !q.eof(); q.next()) {
            const int idItemPrev = q.field(0).asInteger();
            if (ignorar.contains(idItemPrev))
                continue;
            linhas.push_back({idItemPrev, q.field(3).asInteger(), q.field(7).asInteger(),
                              q.field(4).asCurrency() * q.field(5).asCurrency(), q.field(8).asCurrency()});
        }
    }
    int idProducao = 0, itemAnterior = 0;
    for (const TLinha &l : linhas) {
        // Rows of one item are adjacent thanks to the ORDER BY, so a change of item opens a new
        // production. The item's first row supplies the product and quantity, and its later rows,
        // flavours included, are attached to that same production. Without the ordering an item
        // could be produced more than once.
        if (idProducao == 0 || l.idItemPrev != itemAnterior) {
            idProducao = Grava(t, 0, l.idIdentificador, l.qtdItem,
                               QStringLiteral("PV %1, item %2").arg(idPreVenda).arg(l.idItemPrev));
            if (idProducao == 0)
                return false;
            itemAnterior = l.idItemPrev;
        }
        // The key 0 asks for a new usage row, and both prices are recorded as 0. With qtdItem 1
        // from the example above and 0.3 of the input per unit, 0.3 leaves the stock.
        if (Grava_Item(t, l.idInsumo, idProducao, 0, Currency(), Currency(), l.qtdInsumo * l.qtdItem) == 0)
            return false;
    }
    // Also reached when no row was found, for example when no item has a technical sheet: nothing
    // is written and that counts as success.
    return true;
}

bool tFuncoesComposicao::Baixa_FichaTecnica_Adicional(Transaction &t,
                                                      const std::vector<TInsumoAdicional> &dados,
                                                      Currency FQtd, const QString &Fobs)
{
    // Without a first row there is no product to record, so the answer is false although no write
    // failed and no message was shown.
    if (dados.empty())
        return false;
    const int idProducao = Grava(t, 0, dados.front().idIdentificador, FQtd, Fobs);
    if (idProducao == 0)
        return false;
    // Each input is scaled by the produced quantity: 0.2 per unit with FQtd 3 consumes 0.6. The
    // rows after the first contribute only their input, not their product.
    for (const TInsumoAdicional &d : dados)
        if (Grava_Item(t, d.idIdentInsumo, idProducao, 0, Currency(), Currency(), d.qtdInsumo * FQtd) == 0)
            return false;
    return true;
}

bool tFuncoesComposicao::Validar_ItensComposicao(const std::vector<TComponenteProducao> &cdsComp,
                                                 const std::vector<TLoteBaixaItem> &cdsLote,
                                                 const std::vector<TSerialBaixaItem> &cdsSeriais,
                                                 const std::vector<TMateriaPrimaPendente> &cdsMP_NaoGravada,
                                                 Currency cQtdeProduzir, bool bVer_SaldoEstoque,
                                                 bool bMostraMsg)
{
    // Answers false in every case so that a check can show its text and refuse in one return;
    // bMostraMsg silences the text without changing the verdict.
    const auto informa = [&](const QString &texto) {
        if (bMostraMsg)
            shared::MostraMensagem(texto, MessageKind::Information);
        return false;
    };
    int mantidos = 0;
    for (const TComponenteProducao &c : cdsComp) {
        if (c.status == 0)
            continue;
        ++mantidos;
        Currency pendente;
        for (const TMateriaPrimaPendente &m : cdsMP_NaoGravada)
            if (m.idIdentif == c.idIdentificador)
                pendente += m.qtdBaixa;
        // Stock must cover this production plus what unrecorded lines already claim of the same
        // product. With 10 in stock, 2 per unit and 4 units, 2 pending leaves exactly 0 and
        // passes, while 3 pending gives -1 and is refused.
        if (bVer_SaldoEstoque && c.qtdAtual - c.qtItem * cQtdeProduzir - pendente < Currency())
            return informa(
                QStringLiteral("Quantidade em estoque insuficiente para realizar essa operação.\r\n"
                               "Confira os itens apresentados em vermelho."));
        if (c.controlaLoteVenda == QLatin1String("S")) {
            Currency soma;
            for (const TLoteBaixaItem &l : cdsLote)
                if (l.vinculo == c.vinculo)
                    soma += l.qtdBaixa;
            // The match must be exact, so too many lots are refused just like too few. Lots are
            // matched by vinculo rather than by product, which keeps two lines of the same product
            // apart.
            if (soma != c.qtdUso)
                return informa(QStringLiteral("A quantidade de lotes necessários para o item %1 é %2.\r\n"
                                              "A quantidade total de lotes informado é %3.\r\n\r\n"
                                              "Ajuste a quantidade de lotes informada.")
                                   .arg(c.descEstoque.trimmed(), platform::CurrToStr(c.qtdUso),
                                        platform::CurrToStr(soma)));
        }
        if (c.gradeSerie == QLatin1String("S")) {
            const auto marcados =
                std::count_if(cdsSeriais.begin(), cdsSeriais.end(),
                              [&](const TSerialBaixaItem &s) { return s.vinculo == c.vinculo; });
            // Each marked serial counts as one unit, so a fractional need such as 2.5 can never be
            // met.
            if (Currency(int(marcados)) != c.qtdUso)
                return informa(QStringLiteral("A quantidade de seriais necessários para o item %1 é %2.\r\n"
                                              "A quantidade total de seriais marcados é %3.\r\n\r\n"
                                              "Ajuste a quantidade de seriais marcados.")
                                   .arg(c.descEstoque.trimmed(), platform::CurrToStr(c.qtdUso))
                                   .arg(marcados));
        }
    }
    // An empty list, or one whose components were all removed, passes the loop without any check
    // and is refused here.
    if (mantidos == 0) {
        shared::MostraMensagem(QStringLiteral("Selecione pelo menos 1 item para a composição."),
                               MessageKind::Information);
        return false;
    }
    return true;
}

void tFuncoesComposicao::Msg_NaoAlterar(bool bProduzir)
{
    QString texto = QStringLiteral("Item não permite edição da Composição.");
    if (bProduzir)
        texto += QStringLiteral("\r\nA Composição será montada automaticamente.");
    shared::MostraMensagem(texto, MessageKind::Information);
}

} // namespace tavil::shared
