/*
 * Looks up purchase natures of operation and works out what a chosen nature does to the invoice's
 * CFOP, its items' CFOPs and its additional text. The lookups share one path: a statement is
 * built, narrowed if needed, then run and turned into rows. The decision functions change none of
 * their arguments and return new values, so the caller has to store the results, including the
 * state AplicaTextoNatureza needs on its next call. Among those decisions only
 * CFOPItensTrocaNatureza uses the database, to compare how two CFOPs move stock.
 */
#include "backoffice/documents/purchase/rules/natureza_nfcompra.h"

#include <QRegularExpression>

#include "platform/db/query.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice::purchase_form {

namespace {

// CFOP and GFR are trimmed here because NaturezaCorresponde compares the CFOP with ==, where
// padding from the column would prevent a match. The description keeps its blanks.
TNaturezaCompra Linha(const platform::db::Query &q)
{
    TNaturezaCompra n;
    n.id = q.field(QStringLiteral("ID_NATOPE")).asInteger();
    n.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    n.cfop = q.field(QStringLiteral("CFOP")).asString().trimmed();
    n.gfr = q.field(QStringLiteral("GFR")).asString().trimmed();
    n.observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
    n.idPlanoCta = q.field(QStringLiteral("ID_PLANOCTA")).asInteger();
    return n;
}

QList<TNaturezaCompra> Executa(platform::db::Connection &conexao, const TPesquisaPainel &p)
{
    platform::db::Query q(conexao);
    shared::PreparaConsulta(q, p.sql, p.valores);
    QList<TNaturezaCompra> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << Linha(q);
    return linhas;
}

// A blank CFOP gives an empty string, which does not start with "1", so CFOPNotaPelaNatureza
// treats it as not yet in-state.
QString Digito(const QString &cfop)
{
    return cfop.trimmed().left(1);
}

} // namespace

TPesquisaPainel MontaPesquisaNaturezaCompra(const QString &texto, const std::optional<TModoPesquisa> &modo)
{
    sale_form::TOpcoesPesquisa opcoes;
    opcoes.modo = modo;
    opcoes.entrada = true;
    return sale_form::MontaPesquisaPainel(sale_form::TPainelPesquisa::Natureza, texto, opcoes);
}

QList<TNaturezaCompra> PesquisaNaturezasCompra(platform::db::Connection &conexao, const QString &texto,
                                               const std::optional<TModoPesquisa> &modo)
{
    return Executa(conexao, MontaPesquisaNaturezaCompra(texto, modo));
}

std::optional<TNaturezaCompra> NaturezaCompraPorDescricao(platform::db::Connection &conexao,
                                                          const QString &descricao)
{
    TPesquisaPainel p = MontaPesquisaNaturezaCompra(QString(), std::nullopt);
    // The condition goes just before the ordering so that its placeholder comes last and pairs
    // with the value appended next. This relies on the built statement having a lowercase " order
    // by" after its where clause; otherwise the value would have no placeholder.
    p.sql.replace(QStringLiteral(" order by"), QStringLiteral(" and TNO.DESCRICAO = ? order by"));
    p.valores << descricao;
    const QList<TNaturezaCompra> linhas = Executa(conexao, p);
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.first();
}

bool NaturezaCorresponde(const QString &texto, const TNaturezaCompra &linha)
{
    return texto == linha.descricao || texto == linha.cfop;
}

// A blank GFR fixes the payment too, since nothing but "F" leaves it free.
bool NaturezaFixaPagamento(const QString &gfr)
{
    return gfr.trimmed() != QLatin1String("F");
}

std::optional<TNaturezaCompra> NaturezaDoTexto(const QList<TNaturezaCompra> &lista, int atual,
                                               const QString &texto)
{
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty() || lista.isEmpty())
        return std::nullopt;
    // An index outside the list, such as -1 for no selection, falls back to the first row.
    int linha = atual >= 0 && atual < lista.size() ? atual : 0;
    // The prefix search is skipped when the text already is the current row's description, so a
    // selected row is not swapped for an earlier one with the same beginning. With "COMPRA USO" at
    // 0 and "COMPRA REVENDA" at 1 selected, "compra" moves to 0, while "compra revenda" stays at
    // 1.
    if (texto.toUpper() != lista.at(linha).descricao.toUpper())
        for (int i = 0; i < lista.size(); ++i)
            if (lista.at(i).descricao.startsWith(aparado, Qt::CaseInsensitive)) {
                linha = i;
                break;
            }
    // When no prefix matched, this still tests the current row, so "revenda" is accepted on
    // "COMPRA REVENDA". Other rows are not searched for text in the middle.
    if (!lista.at(linha).descricao.trimmed().toUpper().contains(aparado.toUpper()))
        return std::nullopt;
    return lista.at(linha);
}

TTrocaNaturezaItens CFOPItensTrocaNatureza(platform::db::Connection &conexao, const QString &cfopAntigo,
                                           const QString &cfopNatureza, const QString &ufFornecedor,
                                           const QString &ufEmitente, bool temItens)
{
    TTrocaNaturezaItens r;
    // Nothing to ask about: the default result goes back with an empty cfopItens and no stock
    // lookup is made.
    if (cfopAntigo.trimmed().isEmpty() || cfopAntigo.trimmed() == cfopNatureza.trimmed() || !temItens)
        return r;
    const bool interestadual = ufFornecedor.trimmed().toUpper() != ufEmitente.trimmed().toUpper();
    // For a nature 1102 with a supplier in MG and the store in SP, the items get "2" + "102" =
    // "2102". The value is filled in even when the stock comparison below leaves `pergunta` false.
    r.cfopItens = (interestadual ? QStringLiteral("2") : QStringLiteral("1")) + cfopNatureza.trimmed().right(3);
    r.pergunta =
        shared::TipoBaixaEstoqueCFOP(r.cfopItens, conexao) == shared::TipoBaixaEstoqueCFOP(cfopAntigo, conexao);
    return r;
}

TCFOPNota CFOPNotaPelaNatureza(const TPartesCFOP &p)
{
    TCFOPNota r;
    QString w = p.cfopAtual.trimmed();
    const QString n = p.cfopNatureza.trimmed();
    const QString ufFornecedor = p.ufFornecedor.trimmed().toUpper();
    const QString ufEmitente = p.ufEmitente.trimmed().toUpper();
    // Without a settled supplier this is false, just as when the supplier is the store itself. The
    // CNPJs are compared as plain strings, so both must arrive in the same format.
    const bool outraEmpresa = p.fornecedorInformado && p.cnpjFornecedor != p.cnpjEmitente;
    // A CFOP already beginning with "1" is left alone and does not set forcadoEstadual. With both
    // parties in SP, "2102" passes this test and becomes "1102".
    const bool mesmoEstado = ufFornecedor == ufEmitente && !Digito(w).startsWith(u'1') && outraEmpresa;
    // A supplier in "EX" never shares the store's state code, so without this case 1913 would fall
    // to the interstate branch and take a "2".
    const bool exterior = (w == QLatin1String("1913") || w == QLatin1String("2913")) &&
                          ufFornecedor == QLatin1String("EX");
    if (mesmoEstado || exterior) {
        // A marked delivery address on the store's own invoice keeps the current CFOP. Because the
        // interstate rule is an else branch, it is skipped as well.
        if (!(p.entregaMarcada && p.notaPropria)) {
            w = QStringLiteral("1") + n.right(3);
            r.forcadoEstadual = true;
        }
    } else if (ufFornecedor != ufEmitente && !w.startsWith(u'2') &&
               p.ufEnderecoEntrega.trimmed().toUpper() != ufEmitente) {
        // A supplier in MG, a store in SP and "1102" give "2102". A blank delivery state counts as
        // different from the store's, so it does not prevent the change.
        w = QStringLiteral("2") + n.right(3);
    }
    // Runs last so that it overrides the branches above: with the same company, or no supplier,
    // and no delivery address, the nature's CFOP is used unchanged.
    if (!outraEmpresa && p.enderecoEntrega.trimmed() == QLatin1String("N"))
        w = n;
    r.cfop = w;
    return r;
}

// Both lists stay parallel to the input, and an item without CFOP keeps its empty slot. For an
// invoice 2102, the item 1403 becomes 2403; 403 differs from 102, so `diferentes` is set and
// `atribuidos` takes 2102. The item 1102 becomes 2102 and does not differ.
TCFOPItens AjustaCFOPItens(const QStringList &cfopsItens, const QString &cfopNota)
{
    TCFOPItens r;
    const QString nota = cfopNota.trimmed();
    for (const QString &c : cfopsItens) {
        QString cfop = c.trimmed();
        if (!cfop.isEmpty() && !nota.isEmpty())
            cfop = nota.left(1) + cfop.mid(1);
        r.cfops << cfop;
        const bool difere = !cfop.isEmpty() && cfop.right(3) != nota.right(3);
        r.diferentes = r.diferentes || difere;
        r.atribuidos << (difere ? nota : cfop);
    }
    return r;
}

bool NaturezaImportacao(const QString &cfopNatureza)
{
    return cfopNatureza.trimmed().startsWith(u'3');
}

TTextoNaturezaAplicado AplicaTextoNatureza(int idNatope, const QString &observacao, const TTextoNatureza &estado,
                                           const QStringList &linhasEdit, const QStringList &linhasFixa)
{
    TTextoNaturezaAplicado r{linhasEdit, linhasFixa, estado};
    // Id 0 means no nature's text has been added yet, so two zeros are not taken as a repeat.
    if (idNatope == estado.iNatOperacao_Anterior && estado.iNatOperacao_Anterior != 0)
        return r;
    if (!observacao.isEmpty()) {
        // Set only for a nature with text; one without text leaves the remembered id as it was.
        r.estado.iNatOperacao_Anterior = idNatope;
        // The carriage return is removed because the edit's lines were split without it, and a
        // first line ending in "\r" would never be found there.
        const QString primeira = observacao.section(QLatin1Char('\n'), 0, 0).remove(u'\r');
        bool presente = false;
        for (const QString &linha : linhasEdit)
            presente = presente || linha.contains(primeira);
        // "\r\n" comes first in the pattern so that a Windows line break counts once instead of
        // leaving an empty line between two breaks.
        if (!presente && !observacao.trimmed().isEmpty())
            r.linhasEdit << observacao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    }
    const QString anterior = estado.stexto_nat_operacao_anterior;
    // An unchanged text stays in the fixed data. Otherwise the first line containing the previous
    // text is removed, and the loop stops there because removal shifts the indexes.
    if (!anterior.isEmpty() && anterior != observacao)
        for (int i = 0; i < r.linhasFixa.size(); ++i)
            if (r.linhasFixa.at(i).contains(anterior)) {
                r.linhasFixa.removeAt(i);
                break;
            }
    // Stored even when empty, so the next change of nature does not look for a text already dealt
    // with.
    r.estado.stexto_nat_operacao_anterior = observacao;
    return r;
}

} // namespace tavil::backoffice::purchase_form
