/*
 * Finds the product a typed or scanned text names by running a chain of queries until one of them
 * matches. Pesquisa first decides from the mode and the shape of the text which steps may run,
 * then goes through them in order, each guarded by achou. A step runs its query through Tentativa,
 * which replaces tela.produtos with its own result, so after a success the list belongs to the
 * step that matched. Steps that search the base tables first collect identifiers and then read
 * those products from V_ESTOQUE. The remaining functions read one product or its photo by
 * identifier and show two fixed messages.
 */
#include "pos/sale/product_lookup.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/restaurant_sql.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// Typed texts are bound as VARCHAR(255): longer texts cannot name a product.
constexpr int kTamanhoMaximoTexto = 255;
// The cast gives the parameter its own width instead of that of the compared column, so a text
// longer than the column just compares as different and does not fail when bound.
const QString kTexto = QStringLiteral("cast(:TEXTO as varchar(255))");

// SoTipoItem, used by the kit step, still asks for STATUS 'A' but not for STATUS_GRADE, and the
// control name does not loosen it.
enum class Filtros { Todos, SoTipoItem };

// One attempt: the base query, the condition and the tail of filters, with the text bound as :TEXTO
// and a whole number as :ID when the condition names them.
class Tentativa
{
public:
    explicit Tentativa(TPesquisaProdutoPdv &tela, const QString &controle)
        : m_tela(tela), m_controle(controle)
    {
    }

    // The filters are added with "and", so `condicao` must bring its own "where" and put
    // parentheses around any "or". Each call empties tela.produtos before filling it, so a failed
    // attempt leaves nothing of the one before.
    void abre(const QString &condicao, const QString &texto, qint64 id = 0, Filtros filtros = Filtros::Todos)
    {
        QString sql = ConsultaEstoqueBase(m_tela.modoRestaurante) + QStringLiteral("\r\n") + condicao;
        if (filtros == Filtros::Todos) {
            const QString c = m_controle.toLower();
            if (c != QLatin1String("reducaoz") && c != QLatin1String("button4"))
                sql += QStringLiteral(" and ves.STATUS='A' and ves.STATUS_GRADE='A' ");
        } else {
            sql += QStringLiteral(" and ves.STATUS='A' ");
        }
        sql += shared::FiltroTipoPergunta(QStringLiteral("ves"), false, QStringLiteral("and"),
                                          m_tela.modoRestaurante);
        sql += filtroTipoItem();
        db::Query q(m_tela.conexao, sql);
        // Conditions that name neither parameter, such as the identifier list, leave `texto` and
        // `id` unused.
        if (q.hasParam(QStringLiteral("TEXTO")))
            q.param(QStringLiteral("TEXTO")).setString(texto);
        if (q.hasParam(QStringLiteral("ID")))
            q.param(QStringLiteral("ID")).setInteger(id);
        m_tela.produtos.clear();
        for (q.open(); !q.eof(); q.next())
            m_tela.produtos.append(LeProdutoVenda(q));
    }

    // The products of the identifiers a keyed query on the base tables gave (the view's outer-joined
    // columns cannot use their indexes); none gives an empty result.
    void abrePorIds(const QList<qint64> &ids, Filtros filtros = Filtros::Todos)
    {
        QStringList numeros;
        for (qint64 id : ids)
            numeros << QString::number(id);
        // "in ()" is not valid SQL, so an empty list becomes a condition that is never true; the
        // query still runs and leaves tela.produtos empty.
        abre(ids.isEmpty() ? QStringLiteral(" where 1 = 0")
                           : QStringLiteral(" where ves.ID_IDENTIFICADOR in (") +
                                 numeros.join(QStringLiteral(", ")) + QStringLiteral(")"),
             QString(), 0, filtros);
    }

    bool vazio() const { return m_tela.produtos.isEmpty(); }
    // The first product of the attempt (empty when none).
    TProdutoVenda primeiro() const { return m_tela.produtos.value(0); }

private:
    // With the types 3 and 7 hidden this gives " and (ves.ID_TIPOITEM is null or ves.ID_TIPOITEM
    // not in (3, 7))". The null test is needed because "null not in (...)" is not true in SQL and
    // would drop products without a type.
    QString filtroTipoItem() const
    {
        if (m_tela.tiposItemOcultos.isEmpty())
            return QString();
        QStringList ids;
        for (int id : m_tela.tiposItemOcultos)
            ids << QString::number(id);
        return QStringLiteral(" and (ves.ID_TIPOITEM is null or ves.ID_TIPOITEM not in (") +
               ids.join(QStringLiteral(", ")) + QStringLiteral("))");
    }

    // Held by reference: the attempts write their products straight into the caller's state, which
    // must outlive this object.
    TPesquisaProdutoPdv &m_tela;
    QString m_controle;
};

bool TemLetra(const QString &texto)
{
    // The text is put in upper case before the match, so the range needs no lower-case letters.
    static const QRegularExpression letra(QStringLiteral("[A-ZÀ-Ý]"));
    return letra.match(texto.toUpper()).hasMatch();
}

bool TemDigito(const QString &texto)
{
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

// The identifiers (the first 100: the look-up takes the first product) a statement over the base tables
// gives for the bound text.
QList<qint64> Identificadores(db::Connection &conexao, const QString &sql, const QString &texto)
{
    db::Query q(conexao, sql);
    q.param(QStringLiteral("TEXTO")).setString(texto);
    q.open();
    QList<qint64> ids;
    // Null identifiers are skipped and do not count towards the 100.
    for (; !q.eof() && ids.size() < 100; q.next())
        if (!q.field(0).isNull())
            ids << q.field(0).asInt64();
    return ids;
}

const QString kPorBarra = QStringLiteral(
    "select ID_IDENTIFICADOR from TB_EST_PRODUTO where COD_BARRA = cast(:TEXTO as varchar(255))");

// The text as a whole number (digits only), or -1.
qint64 NumeroInteiro(const QString &texto)
{
    // Any 18-digit number fits in a qint64, whose largest value has 19 digits, so the conversion
    // below cannot overflow.
    if (texto.isEmpty() || texto.size() > 18)
        return -1;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return -1;
    return texto.toLongLong();
}

} // namespace

// The text ends before any "where", so callers can add their condition. Both modes give a column
// named pizza, and the left join keeps products that have no row in tb_prevenda_favoritos.
QString ConsultaEstoqueBase(bool modoRestaurante)
{
    QString s = QStringLiteral("select ves.*,\r\n");
    if (modoRestaurante)
        s += QStringLiteral("tpf.pizza,\r\n") +
             shared::ColunaQtdTamanhos(QStringLiteral("ves.id_favorito"), false, true, true);
    else
        s += QStringLiteral("null as pizza,\r\n") +
             shared::ColunaQtdTamanhos(QStringLiteral("ves.id_favorito"), true, true, false);
    s += QStringLiteral("\r\nfrom V_ESTOQUE ves");
    if (modoRestaurante)
        s += QStringLiteral("\r\nleft join tb_prevenda_favoritos tpf on tpf.id_favorito = ves.id_favorito");
    return s;
}

namespace {

bool Pesquisa(TPesquisaProdutoPdv &tela, const QString &controle, const QString &modo,
              const QString &textoDigitado)
{
    // A working copy, since the scale-label step may replace it by the product code inside the
    // label.
    QString texto = textoDigitado;
    tela.bKit = false;
    // This return comes before any attempt, so tela.produtos still holds the list of the previous
    // search; only the false result tells that nothing was found.
    const bool pesqNfce = modo == QLatin1String("PESQ_NFCE5949");
    // The instalment-payment products are looked up by their descriptions alone, with no text.
    if ((texto.isEmpty() && !pesqNfce) || texto.size() > kTamanhoMaximoTexto)
        return false;
    const bool umModo = modo == QLatin1String("CODIGO") || modo == QLatin1String("CODBARRAS") ||
                        modo == QLatin1String("DESCRICAO") || modo == QLatin1String("REFERENCIA") || pesqNfce;
    bool porCodigo = umModo ? modo == QLatin1String("CODIGO") : true;
    bool porBarra = umModo ? modo == QLatin1String("CODBARRAS") : true;
    const bool porDescricao = umModo ? modo == QLatin1String("DESCRICAO") || pesqNfce : true;
    bool porReferencia = umModo ? modo == QLatin1String("REFERENCIA") : true;

    // These tests only rule steps out. A text such as "12-3" has a digit and no letter, so it
    // passes here and is refused later by NumeroInteiro.
    if (TemLetra(texto) || !TemDigito(texto) || texto.size() > 10)
        porCodigo = false;
    if (!TemDigito(texto) || texto.size() > 15)
        porBarra = false;
    if (texto.size() > 18)
        porReferencia = false;

    Tentativa t(tela, controle);
    bool achou = false;

    // a scale label: the first seven characters are the weighed product's bar code
    if (texto.startsWith(u'2') && texto.size() > 12) {
        // Runs in whatever mode was asked. For "2001230012345" the bar code searched is "2001230";
        // if its unit is KG or KU, the characters "00123" become "123", and the product is
        // accepted when its identifier is 123. Otherwise the later steps go on with "123", under
        // the flags already set from the whole label.
        t.abrePorIds(Identificadores(tela.conexao, kPorBarra, texto.left(7)));
        const QString unidade = t.primeiro().unidade.toUpper();
        if (!t.vazio() && (unidade == QLatin1String("KG") || unidade == QLatin1String("KU"))) {
            QString codigo;
            for (const QChar c : texto.mid(1, 5))
                if (c >= u'0' && c <= u'9')
                    codigo += c;
            // Stops at one character, so "00000" becomes "0" and not an empty text.
            while (codigo.size() > 1 && codigo.startsWith(u'0'))
                codigo.remove(0, 1);
            texto = codigo;
            achou = QString::number(t.primeiro().idIdentificador) == texto;
        }
    }

    if (porCodigo && !achou) {
        const qint64 id = NumeroInteiro(texto);
        if (id < 0) {
            // Clearing porBarra also opens the partial bar-code search of the description step:
            // "12-3" typed in free mode is compared with descriptions and then looked for inside
            // the bar codes.
            porBarra = false; // the code query would have failed: the bar code is not tried
        } else {
            t.abre(QStringLiteral(" where ves.ID_IDENTIFICADOR = :ID"), texto, id);
            achou = !t.vazio() && t.primeiro().idIdentificador == id;
        }
    }

    if (porBarra && !achou) {
        // The bar code is resolved on TB_EST_PRODUTO and the view is then read by identifier, as
        // in abrePorIds.
        db::Query q(tela.conexao, QStringLiteral("select first 1 ID_IDENTIFICADOR from TB_EST_PRODUTO "
                                                 "where COD_BARRA = ") +
                                      kTexto);
        q.param(QStringLiteral("TEXTO")).setString(texto);
        q.open();
        if (!q.eof() && !q.field(0).isNull()) {
            t.abre(QStringLiteral(" where ves.ID_IDENTIFICADOR = :ID"), texto, q.field(0).asInt64());
            // SQL equality ignores trailing blanks and the QString comparison does not, so the
            // exact text is checked again here.
            achou = !t.vazio() && t.primeiro().codigoBarras == texto;
        }
    }

    if (porDescricao && !achou) {
        const QString maiusculo = texto.toUpper();
        if (pesqNfce) {
            // Both descriptions are constants, so no parameter is bound. The parentheses make the
            // filters added by abre apply to both sides of the "or".
            t.abre(QStringLiteral(" where (upper(ves.PROD_SERV) = '") +
                       QStringLiteral("Pagamento de Prestação").toUpper() +
                       QStringLiteral("' or upper(ves.PROD_SERV) = '") +
                       QStringLiteral("Pagamento de Crediário").toUpper() + QStringLiteral("') "),
                   QString());
            achou = !t.vazio();
        } else {
            // The whole description is tried before the prefix: typing "CAFE" must give the
            // product "CAFE" even when "CAFE EXPRESSO" exists and could come first among the
            // prefix matches.
            t.abre(QStringLiteral(" where upper(ves.PROD_SERV) = ") + kTexto, maiusculo);
            if (!t.vazio() && t.primeiro().descricao.toUpper() == maiusculo) {
                achou = true;
            } else {
                t.abre(QStringLiteral(" where upper(ves.PROD_SERV) starting with ") + kTexto, maiusculo);
                achou = !t.vazio() && t.primeiro().descricao.toUpper().contains(maiusculo);
            }
            // Reached when the exact bar-code step was ruled out: by the DESCRICAO mode, by a text
            // with no digit or over 15 characters, or by a refused code. In DESCRICAO mode "789"
            // therefore also finds a product whose bar code contains 789.
            if (!achou && !porBarra) {
                t.abrePorIds(
                    Identificadores(tela.conexao,
                                    QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where "
                                                   "position(") +
                                        kTexto + QStringLiteral(" in upper(COD_BARRA)) > 0"),
                                    maiusculo));
                achou = !t.vazio() && t.primeiro().codigoBarras.toUpper().contains(maiusculo);
            }
        }
    }

    if (!pesqNfce && !achou && texto.size() <= 18) {
        // Tried in every mode but PESQ_NFCE5949. The inner joins leave out factors whose kit has
        // no items, and only the first row is used.
        db::Query q(tela.conexao,
                    QStringLiteral(" SELECT fator.id_identificador  FROM tb_est_fator_kit fator "
                                   " JOIN tb_est_kit kit ON kit.id_kit = fator.id_kit "
                                   " JOIN tb_est_kit_item kit_item ON kit_item.id_kit = kit.id_kit "
                                   " where upper(fator.referencia) = ") +
                        kTexto + QStringLiteral(" or fator.cod_barra = cast(:BARRA as varchar(255))"));
        q.param(QStringLiteral("TEXTO")).setString(texto.toUpper());
        q.param(QStringLiteral("BARRA")).setString(texto.toUpper());
        q.open();
        if (!q.eof() && !q.field(0).isNull()) {
            tela.bKit = true;
            t.abre(QStringLiteral(" where ves.ID_IDENTIFICADOR = :ID"), texto, q.field(0).asInt64(),
                   Filtros::SoTipoItem);
            achou = !t.vazio();
        }
    }

    // Also runs in DESCRICAO mode, while CODIGO and CODBARRAS end with the kit step. The union
    // covers products and services and returns an identifier only once.
    if ((porDescricao || porReferencia) && !achou && !pesqNfce && texto.size() <= 18) {
        t.abrePorIds(Identificadores(
            tela.conexao,
            QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where REFERENCIA = ") + kTexto +
                QStringLiteral(" union select ID_IDENTIFICADOR from TB_EST_SERVICO "
                               "where REFERENCIA = ") +
                kTexto,
            texto.toUpper()));
        achou = !t.vazio();
    }
    return achou;
}

} // namespace

std::optional<TProdutoVenda> MontaPesquisaProduto(TPesquisaProdutoPdv &tela, const QString &controle,
                                                  const QString &modo, const QString &texto)
{
    if (!Pesquisa(tela, controle, modo, texto))
        return std::nullopt;
    // Every step that sets achou first checks that its result is not empty, so a true result
    // guarantees a first product here.
    return tela.produtos.value(0);
}

std::optional<TProdutoVenda> LeProdutoEstoque(db::Connection &conexao, int idIdentificador)
{
    // Does not go through Tentativa, so the hidden item types are not filtered out either.
    db::Query q(conexao, ConsultaEstoqueBase(false) + QStringLiteral(" where ves.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return std::nullopt;
    return LeProdutoVenda(q);
}

void MensagemPizzaRestaurante()
{
    shared::MostraMensagem(QString::fromUtf8(kMsgPizzaRestaurante), platform::MessageKind::Information);
}

void MensagemItemPorTamanho()
{
    shared::MostraMensagem(QString::fromUtf8(kMsgItemPorTamanho), platform::MessageKind::Information);
}

std::optional<QByteArray> LeFotoProduto(db::Connection &conexao, int idIdentificador)
{
    db::Query q(conexao, QStringLiteral("select FOTO from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    // A missing row and a null FOTO give the same answer; a FOTO that is empty but not null is
    // still returned.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asBytes();
}

} // namespace tavil::pos
