/*
 * Keeps optical prescriptions between TB_OTICARECEITA and the TReceitaOtica record, and holds the
 * rules its form applies while one is edited. A record starts in NovaReceita or is read by
 * leReceita, takes its number from GeraNumeroReceita, is checked by ValidaReceita and then written
 * by GravaReceitaTransacao, which does not run the checks itself. In the record an absent key is
 * 0, and it goes back to the table as null. ColunasOlhos supplies the eye column names to the
 * reader, the writer and new records alike, so the three stay in step.
 */
#include "backoffice/registrations/customers/optical_prescriptions.h"

#include "backoffice/registrations/customers/contract_objects.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/registrations/sellers.h"

#include <QRegularExpression>

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Its presence as a valid number tells GeraNumeroReceita that the generator has already been
// positioned.
const QString kParametroNumero = QStringLiteral("OTICA_NUMERO_RECEITA");

// A null date becomes an invalid QDate, which is how the record expresses a date not filled in.
QDate data(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QDate() : f.asDate();
}

// Null reads as 0, the counterpart of chaveOuNulo, which turns 0 back into null when the record is
// saved.
int inteiro(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInteger();
}

Currency moeda(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// The query must be standing on a row and carry the whole set of columns, which is why its callers
// select *. A column added to the record has to be read here and also written in
// GravaReceitaTransacao, otherwise the next update replaces the stored value with the record's
// default.
TReceitaOtica leReceita(const Query &q)
{
    TReceitaOtica r;
    r.idOticaReceita = inteiro(q, "ID_OTICARECEITA");
    r.idCliente = inteiro(q, "ID_CLIENTE");
    r.numReceita = q.field(QStringLiteral("NUM_RECEITA")).asString();
    r.dtReceita = data(q, "DT_RECEITA");
    r.vencimento = data(q, "VENCIMENTO");
    r.prevEntrega = data(q, "PREV_ENTREGA");
    r.entrega = data(q, "ENTREGA");
    r.reagendamento = data(q, "REAGENDAMENTO");
    r.dtInclusao = data(q, "DT_INCLUSAO");
    for (const QString &c : ColunasOlhos())
        r.olhos[c] = q.field(c).asString();
    r.idLente = inteiro(q, "ID_LENTE");
    r.idLente2 = inteiro(q, "ID_LENTE2");
    r.idArmacao = inteiro(q, "ID_ARMACAO");
    r.vlrLente = moeda(q, "VLR_LENTE");
    r.vlrLente2 = moeda(q, "VLR_LENTE2");
    r.vlrArmacao = moeda(q, "VLR_ARMACAO");
    r.desconto = moeda(q, "DESCONTO");
    r.idMedico = inteiro(q, "ID_MEDICO");
    r.idVendedor = inteiro(q, "ID_VENDEDOR");
    r.idParcela = inteiro(q, "ID_PARCELA");
    r.idSituacao = inteiro(q, "ID_SITUACAO");
    r.idTabPreco = inteiro(q, "ID_TAB_PRECO");
    r.obs = q.field(QStringLiteral("OBS")).asString();
    r.importado = q.field(QStringLiteral("IMPORTADO")).asString();
    // An empty flag counts as not imported. ValidaReceita compares with "N" exactly, so an empty
    // text left here would slip past its first check.
    if (r.importado.isEmpty())
        r.importado = QStringLiteral("N");
    return r;
}

// Stores 0 or a negative key as null, so that an unset choice does not point at a row with key 0.
void chaveOuNulo(Query &q, const QString &nome, int valor)
{
    if (valor > 0)
        q.param(nome).setInteger(valor);
    else
        q.param(nome).setNull();
}

TListaChaves lista(Connection &conexao, const QString &sql)
{
    TListaChaves r;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(), q.field(1).asString().trimmed());
    return r;
}

QString digitosApenas(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// gen_id adds the increment and returns the resulting value, so an increment of 0 only reads the
// generator. Firebird generators stand outside transactions: a number drawn here is not given back
// by a rollback, and a prescription that is abandoned leaves a gap.
qint64 valorGerador(Connection &conexao, qint64 incremento)
{
    Query q(conexao,
            QStringLiteral("select gen_id(GEN_OTICA_NUMERO_RECEITA, %1) from RDB$DATABASE").arg(incremento));
    q.open();
    return q.field(0).asInt64();
}

} // namespace

bool LojaOtica(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 ID_RAMO from TB_EMITENTE"));
    q.open();
    // A store with no row or with a null line of business counts as not optical.
    return !q.eof() && !q.field(0).isNull() && q.field(0).asInteger() == kRamoOtica;
}

// Built once, on the first call, and then shared. The names serve as table columns, as SQL
// parameters and as the keys of `olhos`, so a spelling changed here must also exist in the table.
// Six measures for two eyes, far and near, make 24, and the two distances bring it to 26.
const QStringList &ColunasOlhos()
{
    static const QStringList colunas = [] {
        QStringList r;
        for (const char *olho : {"LONG_OD_", "LONG_OE_"})
            for (const char *m : {"GE", "GC", "EIXO", "DNP", "ALTURA", "VISAO"})
                r << QString::fromLatin1(olho) + QString::fromLatin1(m);
        r << QStringLiteral("LONG_DP");
        // The near set ends in ADICAO where the far set has VISAO, so the two loops cannot share
        // one list of measures.
        for (const char *olho : {"PERT_OD_", "PERT_OE_"})
            for (const char *m : {"GE", "GC", "EIXO", "DNP", "ALTURA", "ADICAO"})
                r << QString::fromLatin1(olho) + QString::fromLatin1(m);
        r << QStringLiteral("PERT_DP");
        return r;
    }();
    return colunas;
}

std::vector<TReceitaOtica> ListaReceitas(Connection &conexao, int idCliente)
{
    Query q(conexao,
            QStringLiteral("select * from TB_OTICARECEITA where ID_CLIENTE = :ID order by ID_OTICARECEITA"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    std::vector<TReceitaOtica> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(leReceita(q));
    return r;
}

std::optional<TReceitaOtica> CarregaReceita(Connection &conexao, int idOticaReceita)
{
    Query q(conexao, QStringLiteral("select * from TB_OTICARECEITA where ID_OTICARECEITA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idOticaReceita);
    q.open();
    if (q.eof())
        return std::nullopt;
    return leReceita(q);
}

TReceitaOtica NovaReceita(int idCliente, const QDate &hoje, int idTabCliente, int idTabCategoria)
{
    TReceitaOtica r;
    r.idCliente = idCliente;
    r.dtReceita = hoje;
    r.dtInclusao = hoje;
    // addMonths falls back to the last day of a shorter month: a prescription of 29 February 2024
    // is valid until 28 February 2025.
    r.vencimento = hoje.addMonths(12);
    r.idSituacao = kSituacaoNovaReceita;
    r.importado = QStringLiteral("N");
    // The customer's own table wins over the category's. With 0 and 7 the prescription gets table
    // 7, with 3 and 7 it gets 3, and with 0 and 0 it stays without a table.
    if (idTabCliente >= 1)
        r.idTabPreco = idTabCliente;
    else if (idTabCategoria > 0)
        r.idTabPreco = idTabCategoria;
    // Every eye column gets an empty entry, so a new record has the same keys as one read from the
    // table.
    for (const QString &c : ColunasOlhos())
        r.olhos[c] = QString();
    return r;
}

QString FormataNumeroReceita(qint64 numero)
{
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

QString GeraNumeroReceita(Connection &conexao, const std::function<qint64()> &numeroInicial)
{
    bool ok = false;
    // A parameter that is missing, not a number or negative means that the counter has not
    // started. Its value is otherwise unused: it is not updated as numbers are drawn, so it does
    // not show the current count.
    const qint64 proximo = shared::LeParametro(conexao, kParametroNumero).trimmed().toLongLong(&ok);
    qint64 numero = 0;
    if (!ok || proximo < 0) {
        // Without a callback the numbering starts at 1, and a negative answer is raised to 0.
        const qint64 inicio = qMax<qint64>(0, numeroInicial ? numeroInicial() : 1);
        // One increment that lands the generator on the starting number plus one, whatever it held.
        numero = valorGerador(conexao, inicio + 1 - valorGerador(conexao, 0)) - 1;
        // The parameter marks the counter as started; from then on the generator alone counts, so
        // stations generating at once never contend for the parameter's row.
        shared::GravaParametro(conexao, kParametroNumero, QString::number(numero + 1),
                               QStringLiteral("Sequencial para número de receita automatico."));
    } else {
        // The generator stays one ahead of the last number given out. After a start at 100 it
        // holds 101, this call moves it to 102, and the prescription gets 101.
        numero = valorGerador(conexao, 1) - 1;
    }
    return FormataNumeroReceita(numero);
}

Currency SubtotalReceita(const TReceitaOtica &r)
{
    return r.vlrLente + r.vlrLente2 + r.vlrArmacao;
}

// With lenses of 100 and 50, a frame of 30 and a discount of 15, the subtotal is 180 and the total
// 165.
Currency TotalReceita(const TReceitaOtica &r)
{
    return SubtotalReceita(r) - r.desconto;
}

QString TextoSubtotal(const TReceitaOtica &r)
{
    return QStringLiteral("Subtotal R$: ") +
           platform::FormatFloat(QStringLiteral(",#0.00"), SubtotalReceita(r));
}

QString TextoTotal(const TReceitaOtica &r)
{
    return QStringLiteral("Total R$: ") + platform::FormatFloat(QStringLiteral(",#0.00"), TotalReceita(r));
}

// The percentage arrives with the minus sign it was typed with, so a real discount comes out
// negative and is returned without its sign. For -10 on a lens of 100 and a frame of 50 the
// product is -15 and the discount 15. A zero or positive result gives 0. The second lens does not
// enter the base, although it does count in the subtotal.
Currency DescontoPercentual(Currency percentual, Currency lente, Currency armacao)
{
    const Currency a = ((lente + armacao) * percentual / Currency::fromRaw(100 * Currency::Scale)).rounded(2);
    return a < Currency() ? a.abs() : Currency();
}

// Decides by the suffix alone, so the far and near columns of both eyes follow the same rule.
// Axis, distances, height and vision fall through to Medida.
TipoValorOlho TipoDoOlho(const QString &coluna)
{
    if (coluna.endsWith(QLatin1String("_GE")) || coluna.endsWith(QLatin1String("_GC")))
        return TipoValorOlho::Grau;
    if (coluna.endsWith(QLatin1String("_ADICAO")))
        return TipoValorOlho::Adicao;
    return TipoValorOlho::Medida;
}

bool TeclaOlhoAceita(TipoValorOlho tipo, const QString &antes, QChar tecla, const QString &depois)
{
    // Tested before the kind of value, so the point is refused for grades too. The decimal
    // separator of these edits is the comma.
    if (tecla == QLatin1Char('.'))
        return false;
    if (tipo == TipoValorOlho::Grau)
        return true;
    // Backspace arrives as character 8 and has to pass before the digit test, which would refuse
    // it.
    if (tecla == QChar(8))
        return true;
    const bool sinal =
        tecla == QLatin1Char('-') || (tipo == TipoValorOlho::Adicao && tecla == QLatin1Char('+'));
    if (!tecla.isDigit() && tecla != QLatin1Char(',') && !sinal)
        return false;
    const QString resultado = antes + tecla + depois;
    // The sign must be the only character of the resulting text, so it is typed first and the
    // digits follow it.
    if (sinal)
        return resultado.size() == 1;
    if (resultado.count(QLatin1Char(',')) > 1)
        return false;
    const int virgula = int(resultado.indexOf(QLatin1Char(',')));
    // Counts the characters after the comma. Typing 4 after "12,3" gives 5 - 2 - 1 = 2 and is
    // accepted, while one more digit gives 3 and is refused.
    return virgula < 0 || resultado.size() - virgula - 1 <= 2;
}

// An empty axis stays empty, and a text that already has the sign is left alone, so leaving the
// field repeatedly does not add it twice: "90" becomes "90º" once.
QString EixoAoSair(const QString &texto)
{
    if (texto.isEmpty() || texto.contains(QStringLiteral("º")))
        return texto;
    return texto + QStringLiteral("º");
}

QString SomaDistancias(const QString &direita, const QString &esquerda)
{
    auto le = [](const QString &t) {
        bool ok = false;
        const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    };
    // The 'g' format drops trailing zeros: "31,5" and "32" give "63,5", and "32" twice gives "64".
    return QString::number(le(direita) + le(esquerda), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reports only the first failure, together with the name of the control it concerns. The empty
// result converts to false, so a caller can test it directly.
TFalhaReceita ValidaReceita(const TReceitaOtica &r)
{
    if (r.idSituacao == kSituacaoFinalizada && r.importado == QLatin1String("N"))
        return {QStringLiteral(
                    "Não é permitido gravar receita com situação \"Finalizado\" se a receita ainda não "
                    "foi importada para um documento fiscal."),
                QStringLiteral("dblSituacao")};
    if (r.numReceita.trimmed().isEmpty())
        return {QStringLiteral("Informe o número da receita."), QStringLiteral("edtNumReceita")};
    return {};
}

int GravaReceitaTransacao(Connection &conexao, Transaction &t, const TReceitaOtica &r)
{
    // These names and the eye columns build both the insert and the update, and each becomes a
    // parameter of the same name. A column added here therefore needs a matching value set below.
    static const QStringList outras = {
        QStringLiteral("NUM_RECEITA"),  QStringLiteral("DT_RECEITA"),  QStringLiteral("VENCIMENTO"),
        QStringLiteral("PREV_ENTREGA"), QStringLiteral("ENTREGA"),     QStringLiteral("REAGENDAMENTO"),
        QStringLiteral("ID_LENTE"),     QStringLiteral("VLR_LENTE"),   QStringLiteral("ID_LENTE2"),
        QStringLiteral("VLR_LENTE2"),   QStringLiteral("ID_ARMACAO"),  QStringLiteral("VLR_ARMACAO"),
        QStringLiteral("ID_MEDICO"),    QStringLiteral("ID_VENDEDOR"), QStringLiteral("ID_PARCELA"),
        QStringLiteral("OBS"),          QStringLiteral("ID_CLIENTE"),  QStringLiteral("DESCONTO"),
        QStringLiteral("ID_SITUACAO"),  QStringLiteral("IMPORTADO"),   QStringLiteral("ID_TAB_PRECO"),
        QStringLiteral("DT_INCLUSAO")};
    // An update writes the complete set of columns, not just the changed ones. The record must
    // have been loaded whole, because a field left at its default overwrites what the row holds.
    const QStringList colunas = outras + ColunasOlhos();
    // Key 0 selects the insert. The database's key comes back through the returning clause, since
    // the 0 sent in the statement is not what the caller receives.
    const bool novo = r.idOticaReceita == 0;
    QString sql;
    if (novo) {
        QStringList params;
        for (const QString &c : colunas)
            params << QLatin1Char(':') + c;
        sql = QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ") +
              colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (0, ") +
              params.join(QStringLiteral(", ")) + QStringLiteral(") returning ID_OTICARECEITA");
    } else {
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + QStringLiteral(" = :") + c;
        sql = QStringLiteral("update TB_OTICARECEITA set ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" where ID_OTICARECEITA = :ID");
    }
    Query q(conexao, sql, &t);
    // Texts are cut to fixed lengths before binding: 10 characters for the number and the eye
    // values, 300 for the remarks and 1 for the import flag.
    q.param(QStringLiteral("NUM_RECEITA")).setString(r.numReceita.trimmed().left(10));
    q.param(QStringLiteral("DT_RECEITA")).setDate(r.dtReceita);
    q.param(QStringLiteral("VENCIMENTO")).setDate(r.vencimento);
    q.param(QStringLiteral("PREV_ENTREGA")).setDate(r.prevEntrega);
    q.param(QStringLiteral("ENTREGA")).setDate(r.entrega);
    q.param(QStringLiteral("REAGENDAMENTO")).setDate(r.reagendamento);
    q.param(QStringLiteral("DT_INCLUSAO")).setDate(r.dtInclusao);
    chaveOuNulo(q, QStringLiteral("ID_LENTE"), r.idLente);
    chaveOuNulo(q, QStringLiteral("ID_LENTE2"), r.idLente2);
    chaveOuNulo(q, QStringLiteral("ID_ARMACAO"), r.idArmacao);
    chaveOuNulo(q, QStringLiteral("ID_MEDICO"), r.idMedico);
    chaveOuNulo(q, QStringLiteral("ID_VENDEDOR"), r.idVendedor);
    chaveOuNulo(q, QStringLiteral("ID_PARCELA"), r.idParcela);
    chaveOuNulo(q, QStringLiteral("ID_TAB_PRECO"), r.idTabPreco);
    q.param(QStringLiteral("VLR_LENTE")).setCurrency(r.vlrLente);
    q.param(QStringLiteral("VLR_LENTE2")).setCurrency(r.vlrLente2);
    q.param(QStringLiteral("VLR_ARMACAO")).setCurrency(r.vlrArmacao);
    q.param(QStringLiteral("DESCONTO")).setCurrency(r.desconto);
    q.param(QStringLiteral("OBS")).setString(r.obs.left(300));
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(r.idCliente);
    q.param(QStringLiteral("ID_SITUACAO")).setInteger(r.idSituacao);
    q.param(QStringLiteral("IMPORTADO")).setString(r.importado.left(1));
    // value() gives an empty text for a column missing from the map, so a partly filled `olhos`
    // still sets every parameter.
    for (const QString &c : ColunasOlhos())
        q.param(c).setString(r.olhos.value(c).left(10));
    // The insert is opened rather than executed because its returning clause produces a row, and
    // the key has to be read before the query is closed. :ID exists only in the update, so it is
    // set after this branch.
    if (novo) {
        q.open();
        const int id = q.field(0).asInteger();
        q.close();
        return id;
    }
    q.param(QStringLiteral("ID")).setInteger(r.idOticaReceita);
    q.execute();
    return r.idOticaReceita;
}

int GravaReceitaSozinha(Connection &conexao, const TReceitaOtica &r)
{
    Transaction t(conexao);
    const int id = GravaReceitaTransacao(conexao, t, r);
    // Reached only when the write raised nothing; an exception leaves before the commit.
    t.commit();
    return id;
}

// The refusals come first and the transaction is opened only after the last answer, so none is
// held while a dialog waits for the user.
bool ExcluiReceita(Connection &conexao, const TReceitaOtica &r, const std::function<bool()> &senhaSupervisor)
{
    if (r.importado == QLatin1String("S")) {
        shared::MostraMensagem(QStringLiteral("Não é permitido excluir receita que já foi importada."),
                               MessageKind::Information);
        return false;
    }
    if (shared::CaixaMensagem(QStringLiteral("Deseja excluir a receita selecionada?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // A missing callback counts as a refusal, so a caller that passes none cannot delete.
    if (!senhaSupervisor || !senhaSupervisor())
        return false;
    Transaction t(conexao);
    Query q(conexao, QStringLiteral("delete from TB_OTICARECEITA where ID_OTICARECEITA = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(r.idOticaReceita);
    q.execute();
    t.commit();
    return true;
}

std::vector<TProdutoReceita> PesquisaProdutosReceita(Connection &conexao, const QString &texto, int modo)
{
    const QString t = texto.trimmed();
    QStringList condicoes;
    QMap<QString, QVariant> valores;
    const QString digitos = digitosApenas(t);
    // The limit of nine digits keeps the key within a 32-bit integer. A 13-digit bar code is all
    // digits as well, but it is looked up only by the other conditions.
    if (!t.isEmpty() && digitos == t && t.size() <= 9) {
        condicoes << QStringLiteral("I.ID_IDENTIFICADOR = :CHAVE");
        valores[QStringLiteral("CHAVE")] = t.toLongLong();
    }
    // The collation makes the description match without regard to letter case or accents.
    const QString descricao = QStringLiteral("upper(E.DESCRICAO) collate UNICODE_CI_AI");
    if (modo == 0) {
        condicoes << descricao + QStringLiteral(" = :TEXTO");
        valores[QStringLiteral("TEXTO")] = t.toUpper();
    } else if (modo == 2) {
        QStringList palavras;
        int i = 0;
        // "lente #azul" becomes the words LENTE and AZUL, bound as P0 and P1, and both must occur,
        // in whatever order.
        for (const QString &p : t.split(QRegularExpression(QStringLiteral("[ #]")), Qt::SkipEmptyParts)) {
            const QString nome = QStringLiteral("P%1").arg(i++);
            palavras << descricao + QStringLiteral(" containing :") + nome;
            valores[nome] = p.toUpper();
        }
        // A text with no words adds no condition, since an empty pair of parentheses would break
        // the statement.
        if (!palavras.isEmpty())
            condicoes << QLatin1Char('(') + palavras.join(QStringLiteral(" and ")) + QLatin1Char(')');
    } else {
        condicoes << descricao + QStringLiteral(" starting with :TEXTO");
        valores[QStringLiteral("TEXTO")] = t.toUpper();
    }
    condicoes << QStringLiteral("P.COD_BARRA = :BARRA")
              << QStringLiteral("upper(P.REFERENCIA) = :REFERENCIA");
    valores[QStringLiteral("BARRA")] = t;
    valores[QStringLiteral("REFERENCIA")] = t.toUpper();
    // The alternatives are joined with "or" inside one pair of parentheses, so the item type and
    // grid filters hold for each of them. Without the parentheses, a bar code match would bring
    // back goods those filters exclude.
    Query q(conexao, QStringLiteral(
                         "select I.ID_IDENTIFICADOR, E.DESCRICAO, E.PRC_VENDA from TB_ESTOQUE E "
                         "join TB_EST_IDENTIFICADOR I on I.ID_ESTOQUE = E.ID_ESTOQUE "
                         "join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                         "where coalesce(E.ID_TIPOITEM, 0) not in (7, 9) and coalesce(E.GRADE_SERIE, 'N') = "
                         "'N' and (") +
                         condicoes.join(QStringLiteral(" or ")) + QStringLiteral(") order by E.DESCRICAO"));
    // `valores` receives a name only together with the condition that uses it, so this loop does
    // not bind a parameter absent from the statement. The search key is the one LongLong among
    // them; the others are texts.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (it.value().typeId() == QMetaType::LongLong)
            q.param(it.key()).setInteger(it.value().toLongLong());
        else
            q.param(it.key()).setString(it.value().toString());
    }
    std::vector<TProdutoReceita> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed().left(116),
                     q.field(2).isNull() ? Currency() : q.field(2).asCurrency()});
    return r;
}

// When several products share the description, the lowest identifier is taken, which keeps the
// answer the same from one call to the next.
int IdentificadorPorDescricao(Connection &conexao, const QString &descricao)
{
    Query q(conexao,
            QStringLiteral("select first 1 I.ID_IDENTIFICADOR from TB_ESTOQUE E join TB_EST_IDENTIFICADOR I "
                           "on I.ID_ESTOQUE = E.ID_ESTOQUE where coalesce(E.GRADE_SERIE, 'N') = 'N' and "
                           "upper(E.DESCRICAO) = :D order by I.ID_IDENTIFICADOR"));
    q.param(QStringLiteral("D")).setString(descricao.trimmed().toUpper());
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// Has no grid or serial filter, unlike the searches, so an identifier they would not offer still
// gets its description. An unknown one gives an empty text.
QString DescricaoProduto(Connection &conexao, int idIdentificador)
{
    Query q(conexao, QStringLiteral("select E.DESCRICAO from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on "
                                    "E.ID_ESTOQUE = I.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The description must equal the picker's text exactly, already trimmed and cut to 116 characters,
// whereas blanks around a typed key are ignored.
bool TextoEscolheProduto(const QString &texto, const TProdutoReceita &p)
{
    return texto == p.descricao || texto.trimmed() == QString::number(p.idIdentificador);
}

int ModoPesquisaProdutos(Connection &conexao, int idFuncionario, int modulo)
{
    // The same setting as the customer searches: the module's row, else the employee's parameter.
    return ModoPesquisaClientes(conexao, idFuncionario, modulo);
}

// Runs the shared price table routine over a list of one made-up item. The value comes back
// unchanged when no table is given, when the table could not be selected or is not active, and
// when the routine reports no change.
Currency AplicaTabelaPrecoReceita(Connection &conexao, int idIdentificador, int idTabPreco, Currency valor)
{
    if (idTabPreco <= 0)
        return valor;
    shared::TPesqTabelaPrecos tabela(conexao);
    tabela.setUsar_Tab_Preco(true);
    tabela.iCasasDecPreco = 2;
    std::vector<shared::TLinhaTabelaPreco> itens(1);
    itens[0].iRecNo = 1;
    itens[0].iID_Identif = idIdentificador;
    itens[0].iID_Tab_Preco = idTabPreco;
    // The raw value equal to the scale is exactly 1, the single unit priced here.
    itens[0].cQtd = Currency::fromRaw(Currency::Scale);
    itens[0].cVl_Unit = valor;
    // The routine receives a pointer to the local list, which therefore has to stay alive and in
    // place until Aplicar_TabelaPrecos has returned.
    tabela.DataSet_Itens = &itens;
    tabela.setTabelaPreco(idTabPreco, false, false);
    const shared::TTabela_Preco escolhida = tabela.Tabela_Preco();
    if (escolhida.iID != idTabPreco || escolhida.Status != QLatin1String("A"))
        return valor;
    const shared::TResult_Aplicacao r = tabela.Aplicar_TabelaPrecos(itens[0], true, -1, false, true, true);
    if (r.Alterou == shared::tatp_NaoAlterou)
        return valor;
    // Valor_Aplicado is the difference, not the new price, and the table's operation gives its
    // direction: 10 on a value of 100 yields 110 for a surcharge and 90 otherwise.
    return escolhida.Operacao == shared::totp_Acrescimo ? valor + r.Valor_Aplicado : valor - r.Valor_Aplicado;
}

TListaChaves ListaMedicos(Connection &conexao)
{
    return lista(conexao, QStringLiteral(
                              "select ID_FORNEC, NOME from TB_FORNECEDOR where STATUS = 'A' and ID_RAMO = 41 "
                              "order by NOME"));
}

TListaChaves ListaVendedores(Connection &conexao)
{
    TListaChaves r;
    // Key 0 stands for no seller in the record and is saved as null, so an entry with that key is
    // left out. TListasCliente::Vendedores keeps it.
    for (const shared::TVendedor &v : shared::Vendedores(conexao))
        if (v.id != 0)
            r.emplace_back(v.id, v.nome.trimmed());
    return r;
}

TListaChaves ListaParcelamentos(Connection &conexao)
{
    // A plan with a null status counts as active.
    return lista(conexao,
                 QStringLiteral("select ID_PARCELA, DESCRICAO from TB_PARCELAMENTO where coalesce(STATUS, "
                                "'A') = 'A' order by DESCRICAO"));
}

TListaChaves ListaSituacoesReceita(Connection &conexao)
{
    // Ordered by key, unlike the other look-ups written here, which are ordered by their text.
    return lista(conexao,
                 QStringLiteral("select ID_STATUS, DESCRICAO from TB_RECEITA_STATUS order by ID_STATUS"));
}

} // namespace tavil::backoffice
