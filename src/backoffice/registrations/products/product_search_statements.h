#pragma once
// The statements of the product search, as text with their bound values: the alternatives that find the
// identifiers a text names and the block that reads the first page of a description search in order.

#include <optional>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "backoffice/registrations/products/product_search.h"
#include "platform/db/query.h"

namespace tavil::backoffice::pesquisa_produtos {

// The description with its grid levels, the promotional price of an identifier and the joins from the
// stock master to the goods row and the levels (defined with their comments in the .cpp).
extern const QString kDescComNivel;
extern const QString kPrecoPromocional;
extern const QString kJuncoesNiveis;

// Bound values of a statement being built.
class Parametros
{
public:
    QString texto(const QString &valor, int tamanho)
    {
        return add(valor, QStringLiteral("VARCHAR(%1)").arg(tamanho),
                   QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(nome()).arg(tamanho));
    }
    QString inteiro(qint64 valor) { return add(valor, QStringLiteral("BIGINT"), QLatin1Char(':') + nome()); }
    // A bound text (its marker, as texto() gave it) that a block compares upper-cased with every row it
    // reads: the block upper-cases it once, into a variable of its own, instead of once per row. The
    // variable's marker is returned: for the body of a block only.
    QString maiusculoNoBloco(const QString &marcador, int tamanho)
    {
        const QString variavel = QStringLiteral("U%1").arg(m_variaveis.size());
        m_variaveis.push_back({variavel, QStringLiteral("VARCHAR(%1)").arg(tamanho),
                               QStringLiteral("UPPER(%1)").arg(marcador)});
        return QLatin1Char(':') + variavel;
    }
    // The declarations and the first statements of a block's body that give those variables their values.
    QString declaracoesBloco() const
    {
        QString d;
        for (const auto &v : m_variaveis)
            d += QStringLiteral("declare %1 %2; ").arg(v.nome, v.tipo);
        return d;
    }
    QString atribuicoesBloco() const
    {
        QString a;
        for (const auto &v : m_variaveis)
            a += QStringLiteral("%1 = %2; ").arg(v.nome, v.valor.toString());
        return a;
    }
    void aplica(platform::db::Query &q) const
    {
        for (const auto &v : m_valores) {
            if (v.valor.typeId() == QMetaType::LongLong)
                q.param(v.nome).setInteger(v.valor.toLongLong());
            else
                q.param(v.nome).setString(v.valor.toString());
        }
    }
    // The input parameters of an EXECUTE BLOCK that hands every value on under its own name, so that the
    // body's markers (":P0"...) read them.
    QString cabecalhoBloco() const
    {
        QStringList d;
        for (const auto &v : m_valores)
            d << QStringLiteral("%1 %2 = :%1").arg(v.nome, v.tipo);
        return d.isEmpty() ? QString() : QLatin1Char('(') + d.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

private:
    struct Valor
    {
        QString nome, tipo;
        QVariant valor;
    };
    QString nome() const { return QStringLiteral("P%1").arg(m_valores.size()); }
    QString add(const QVariant &v, const QString &tipo, const QString &marcador)
    {
        m_valores.push_back({nome(), tipo, v});
        return marcador;
    }
    std::vector<Valor> m_valores;
    std::vector<Valor> m_variaveis; // of a block: name, type and the expression that gives the value
};

struct RamosDescricao
{
    QStringList ramos;
    QString fonte;
    // The condition reads only what the narrow copy of the stock rows holds (TB_ESTOQUE_PESQUISA: the
    // status, the kind and the plain-text description), so a block may read the copy instead.
    bool fonteNaCopia = false;
};

bool SoDigitos(const QString &texto);
// The text as a positive key of the database (32-bit), or nothing.
std::optional<qint64> Chave(const QString &texto);
// The condition on a text expression by mode (case and accents ignored).
QString CondicaoTexto(const QString &expressao, TModoPesquisa modo, const QString &texto, Parametros &p);
// The columns `colunas` of the candidate identifiers `candidatos` (a select of ID_IDENTIFICADOR).
QString SobreCandidatos(const QString &colunas, const QString &candidatos, const QStringList &condicoes,
                        bool ordena);
// The identifiers whose description with levels matches the text, and the condition on the stock row that
// the stock row of every one of them meets.
RamosDescricao RamosDescricaoProduto(TModoPesquisa modo, const QString &texto, Parametros &p,
                                     const QString &grupo = QString(),
                                     const std::optional<QSet<QString>> &palavrasNiveis = std::nullopt);
// The first page of a description search read in the order of the descriptions, by one block.
QString BlocoPorDescricao(const QString &colunas, const QHash<QString, QString> &calculadas,
                          const Parametros &p, const QString &fonte, bool navegaIndice,
                          const QStringList &ramosGrupo, QStringList condicoes, bool fonteNaCopia = false);
// The types of the computed columns of the searches.
const QHash<QString, QString> &ColunasCalculadas();

} // namespace tavil::backoffice::pesquisa_produtos
