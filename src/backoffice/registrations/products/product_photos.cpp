/*
 * Reads and writes a product's photos, checks and builds its package rows, and generates reference
 * codes, with no widgets involved. Photo work splits on the item's identifier: at 0 or below it
 * edits the pending list held in the record, otherwise it goes to TB_EST_FOTO, and both paths
 * address a photo by its position in fotos(). A package passes through ValidaEmbalagem before
 * MontaEmbalagem turns the input into a row. Reference codes run as a chain:
 * ListaGeracaoReferencia builds the rows, GeraReferenciasSelecionadas fills the selected ones,
 * ReferenciasParaGravar picks those filled and GravaReferencias stores them in one transaction.
 */
#include "backoffice/registrations/products/product_photos.h"

#include <algorithm>

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/system/image_resize.h"

namespace tavil::backoffice {

using platform::db::Query;

// --- photos

TFotosProduto::TFotosProduto(platform::db::Connection &conexao, TItemProduto &item)
    : m_conexao(conexao), m_item(item)
{
}

// The position of a photo in this result is the index that confirma and exclui take, so the order
// here must stay stable between calls: list order for pending photos, key order for stored ones.
std::vector<TFotoProduto> TFotosProduto::fotos() const
{
    std::vector<TFotoProduto> r;
    if (m_item.idIdentificador <= 0) {
        for (const auto &f : m_item.fotosPendentes)
            r.push_back({0, f.foto, f.principal});
        return r;
    }
    Query q(m_conexao,
            QStringLiteral("select ID, FOTO, PRINCIPAL from TB_EST_FOTO where ID_IDENTIFICADOR = :ID "
                           "order by ID"));
    q.param(QStringLiteral("ID")).setInteger(m_item.idIdentificador);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asBytes(), q.field(2).asInteger() == 1});
    return r;
}

// Counts the photos through fotos(), so the answer covers pending and stored photos alike. With no
// photos, index -1 gives true; with one photo, index 0 gives true and -1 gives false; with two or
// more, both give false and the caller's choice stands.
bool TFotosProduto::principalObrigatoria(int indice) const
{
    const size_t n = fotos().size();
    return indice < 0 ? n == 0 : n == 1;
}

void TFotosProduto::confirma(int indice, const QByteArray &foto, bool principal)
{
    // Settled before anything is changed, because principalObrigatoria counts the photos as they
    // are now. The caller's false is overridden for a first or only photo.
    principal = principal || principalObrigatoria(indice);
    if (m_item.idIdentificador <= 0) {
        auto &pendentes = m_item.fotosPendentes;
        // An empty picture means removal. For a new photo there is nothing to remove, so the call
        // ends without a change.
        if (foto.isEmpty()) {
            if (indice >= 0)
                pendentes.erase(pendentes.begin() + indice);
            return;
        }
        // The old main flags are cleared before the new entry goes in, so the list ends with that
        // entry as its one main photo.
        if (principal)
            for (auto &f : pendentes)
                f.principal = false;
        if (indice < 0)
            pendentes.push_back({foto, principal});
        else
            pendentes.at(size_t(indice)) = {foto, principal};
        return;
    }
    const auto lista = fotos();
    // The position is translated into the row's key; at() throws for an index past the end. Key 0
    // marks a photo that has no row yet.
    const int id = indice < 0 ? 0 : lista.at(size_t(indice)).id;
    // Clearing the old flags, storing the photo and copying it to the goods row share this
    // transaction, so they take effect together at the commit.
    platform::db::Transaction tr(m_conexao);
    if (foto.isEmpty()) {
        if (id > 0) {
            Query q(m_conexao, QStringLiteral("delete from TB_EST_FOTO where ID = :ID"), &tr);
            q.param(QStringLiteral("ID")).setInteger(id);
            q.execute();
        }
        tr.commit();
        return;
    }
    // Must run before the photo is stored: it sets PRINCIPAL to 0 on all rows of the identifier,
    // and the statement after it puts the 1 back on the chosen photo.
    if (principal) {
        Query q(m_conexao,
                QStringLiteral("update TB_EST_FOTO set PRINCIPAL = 0 where ID_IDENTIFICADOR = :ID"), &tr);
        q.param(QStringLiteral("ID")).setInteger(m_item.idIdentificador);
        q.execute();
    }
    // One statement serves both cases: a known key rewrites its row, while a newly generated key
    // matches none and inserts.
    Query q(m_conexao,
            QStringLiteral(
                "update or insert into TB_EST_FOTO (ID, ID_IDENTIFICADOR, PRINCIPAL, FOTO) values (:ID, "
                ":IDENT, :PRINCIPAL, :FOTO) matching (ID)"),
            &tr);
    q.param(QStringLiteral("ID"))
        .setInteger(id > 0 ? id : shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_EST_FOTO_ID")));
    q.param(QStringLiteral("IDENT")).setInteger(m_item.idIdentificador);
    q.param(QStringLiteral("PRINCIPAL")).setInteger(principal ? 1 : 0);
    q.param(QStringLiteral("FOTO")).setBlob(foto);
    q.execute();
    // The goods row holds its own copy of the main picture, so it is refreshed whenever a main
    // photo is stored.
    if (principal) {
        Query p(m_conexao,
                QStringLiteral("update TB_EST_PRODUTO set FOTO = :FOTO where ID_IDENTIFICADOR = :ID"), &tr);
        p.param(QStringLiteral("FOTO")).setBlob(foto);
        p.param(QStringLiteral("ID")).setInteger(m_item.idIdentificador);
        p.execute();
    }
    tr.commit();
}

// The index must be a valid position in fotos(). A pending photo is just dropped from the record,
// whereas a stored one is deleted from the table by the key found at that position.
void TFotosProduto::exclui(int indice)
{
    if (m_item.idIdentificador <= 0) {
        m_item.fotosPendentes.erase(m_item.fotosPendentes.begin() + indice);
        return;
    }
    const auto lista = fotos();
    Query q(m_conexao, QStringLiteral("delete from TB_EST_FOTO where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(lista.at(size_t(indice)).id);
    q.execute();
}

// --- packages

QString TUnidadeConversao::descUndConv() const
{
    // Dividing the raw value by the scale drops any fraction, so a factor of 12.5 is shown as 12.
    return QStringLiteral("%1 %2 %3")
        .arg(descricao.trimmed(), unidade.trimmed())
        .arg(conversor.raw() / Currency::Scale);
}

std::vector<TUnidadeConversao> UnidadesConversao(platform::db::Connection &conexao)
{
    std::vector<TUnidadeConversao> r;
    // A null factor counts as 1 and is left out with the real ones, since such a unit converts
    // nothing.
    Query q(conexao,
            QStringLiteral("select UNIDADE, DESCRICAO, CONVERSOR from TB_UNI_MEDIDA where STATUS = 'A' "
                           "and coalesce(CONVERSOR, 1) <> 1 order by UNIDADE"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asCurrency()});
    return r;
}

Currency TotalEmbalagem(const TDadosEmbalagem &d)
{
    if (!d.unidade)
        return Currency(0);
    // Both raw values carry the scale, so their product carries it twice and one division takes it
    // out again. For 2.50 and a factor of 12 the result is 30.00; digits beyond the scale are cut,
    // not rounded.
    return Currency::fromRaw(d.valorUnitario.raw() * d.unidade->conversor.raw() / Currency::Scale);
}

// Stops at the first rule broken, so the order of the checks decides which message the user sees.
// Bar codes are compared with the other packages and the product before references are, and codes
// are trimmed on both sides, so " 789 " and "789" count as equal. An empty code is not compared,
// because a package may carry just one of the two.
std::optional<std::pair<QString, QString>> ValidaEmbalagem(const TDadosEmbalagem &d, int idAtual,
                                                           const std::vector<TEmbalagem> &outras,
                                                           const QString &codBarraProduto,
                                                           const QString &referenciaProduto)
{
    using R = std::pair<QString, QString>;
    const QString barra = d.codBarras.trimmed(), ref = d.referencia.trimmed();
    if (barra.isEmpty() && ref.isEmpty())
        return R{QStringLiteral("Favor informe um código de barras ou uma referência."),
                 QStringLiteral("edtCodBarras")};
    if (!d.unidade)
        return R{QStringLiteral("Informe um fator de conversão."), QStringLiteral("cbUnidade")};
    if (d.valorUnitario <= Currency(0))
        return R{QStringLiteral("Informe o valor unitário."), QStringLiteral("edtValorUnitario")};
    for (const auto &e : outras) {
        // Leaves the package being changed out of the comparison, as it would otherwise clash with
        // its own stored code.
        if (e.id == idAtual)
            continue;
        if (!barra.isEmpty() && e.codBarras.trimmed() == barra)
            return R{QStringLiteral("Este código de barras já foi utilizado para este produto."),
                     QStringLiteral("edtCodBarras")};
    }
    if (!barra.isEmpty() && barra == codBarraProduto.trimmed())
        return R{QStringLiteral("Não é possível utilizar o mesmo código de barras do produto origem."),
                 QStringLiteral("edtCodBarras")};
    for (const auto &e : outras) {
        if (e.id == idAtual)
            continue;
        if (!ref.isEmpty() && e.referencia.trimmed() == ref)
            return R{QStringLiteral("Esta referência já foi utilizada para este produto."),
                     QStringLiteral("edtReferencia")};
    }
    if (!ref.isEmpty() && ref == referenciaProduto.trimmed())
        return R{QStringLiteral("Não é possível utilizar a mesma referência do produto origem."),
                 QStringLiteral("edtReferencia")};
    return std::nullopt;
}

// Fields not set here, such as the id, come through from base, so changing a package keeps its
// identity. Without a unit, the kit description, quantity and unit of base also stay as they were.
TEmbalagem MontaEmbalagem(const TDadosEmbalagem &d, const QString &descricaoProduto, TEmbalagem base)
{
    base.codBarras = d.codBarras.trimmed();
    base.referencia = d.referencia.trimmed();
    if (d.unidade) {
        // "PARAFUSO" with the unit text "CAIXA CX 12" gives "PARAFUSO CAIXA CX 12". The joined
        // text is cut at 40 characters, so a long product name can push the unit part out.
        base.descricaoKit =
            (descricaoProduto.trimmed() + QLatin1Char(' ') + d.unidade->descUndConv()).left(40);
        base.qtdItemEstKit = d.unidade->conversor;
        base.uniMedida = d.unidade->unidade;
    }
    base.vlrItemEstKit = d.valorUnitario;
    return base;
}

// --- reference codes

QString ReferenciaGerada(int idIdentificador)
{
    // Pads with zeros to a width of eight: 123 becomes RF00000123. A longer number is not cut, so
    // distinct identifiers keep distinct codes.
    return QStringLiteral("RF%1").arg(idIdentificador, 8, 10, QLatin1Char('0'));
}

bool GravaReferencias(platform::db::Connection &conexao, const std::vector<TReferenciaGerada> &linhas,
                      QString *falha)
{
    // Leaving the function before the commit undoes the rows already updated, which is why one
    // transaction spans the whole loop. An empty list commits nothing and returns true.
    platform::db::Transaction tr(conexao);
    for (const auto &l : linhas) {
        try {
            Query q(
                conexao,
                QStringLiteral("update TB_EST_PRODUTO set REFERENCIA = :REF where ID_IDENTIFICADOR = :ID"),
                &tr);
            q.param(QStringLiteral("REF")).setString(l.referencia);
            q.param(QStringLiteral("ID")).setInteger(l.idIdentificador);
            q.execute();
        } catch (const std::exception &) {
            if (falha)
                *falha = QStringLiteral("Não foi possível gravar os dados.\rVerifique o cadastro do item ") +
                         l.descricao;
            return false; // rolled back
        }
    }
    tr.commit();
    return true;
}

std::vector<TLinhaReferencia> ListaGeracaoReferencia(platform::db::Connection &conexao,
                                                     const QList<int> &identificadores,
                                                     bool somenteSemReferencia)
{
    // read in packets of bound keys, then put in the caller's order
    constexpr int kPacote = 100;
    QHash<int, TLinhaReferencia> lidas;
    for (int inicio = 0; inicio < identificadores.size(); inicio += kPacote) {
        // The last packet may be short: 250 identifiers are read as 100, 100 and 50. Marker names
        // restart at I0 in each packet, so the bind loop below must use the same i - inicio.
        const int fim = std::min<int>(inicio + kPacote, int(identificadores.size()));
        QStringList marcas;
        for (int i = inicio; i < fim; ++i)
            marcas << QStringLiteral(":I%1").arg(i - inicio);
        // The coalesce calls matter for nulls: a bare comparison with a null type or unit would be
        // neither true nor false and the row would be lost. With them, a null type is not a
        // service and a null unit is accepted.
        Query q(
            conexao,
            QStringLiteral("select P.ID_IDENTIFICADOR, E.ID_ESTOQUE, E.DESCRICAO, E.UNI_MEDIDA, E.STATUS, "
                           "P.REFERENCIA from TB_EST_PRODUTO P join TB_EST_IDENTIFICADOR I on "
                           "I.ID_IDENTIFICADOR = P.ID_IDENTIFICADOR join TB_ESTOQUE E on E.ID_ESTOQUE = "
                           "I.ID_ESTOQUE where P.ID_IDENTIFICADOR in (%1) and E.STATUS = 'A' and "
                           "coalesce(E.ID_TIPOITEM, 0) <> :SERVICO and upper(coalesce(E.UNI_MEDIDA, '')) "
                           "not in ('KG', 'KU')%2")
                .arg(marcas.join(QStringLiteral(", ")),
                     somenteSemReferencia ? QStringLiteral(" and coalesce(trim(P.REFERENCIA), '') = ''")
                                          : QString()));
        for (int i = inicio; i < fim; ++i)
            q.param(QStringLiteral("I%1").arg(i - inicio)).setInteger(identificadores[i]);
        q.param(QStringLiteral("SERVICO")).setInteger(kTipoItemServico);
        for (q.open(); !q.eof(); q.next()) {
            TLinhaReferencia l;
            l.idIdentificador = int(q.field(0).asInteger());
            l.idEstoque = int(q.field(1).asInteger());
            l.descricao = q.field(2).asString().trimmed();
            l.uniMedida = q.field(3).isNull() ? QStringLiteral("UN") : q.field(3).asString().trimmed();
            l.status = q.field(4).asString();
            l.referencia = somenteSemReferencia ? q.field(5).asString() : QString();
            lidas.insert(l.idIdentificador, l);
        }
    }
    std::vector<TLinhaReferencia> r;
    // Walks the caller's list because neither the SQL nor the hash keeps its order. Identifiers
    // filtered out by the query are not in the hash and are skipped.
    for (const int id : identificadores)
        if (const auto it = lidas.constFind(id); it != lidas.constEnd()) {
            r.push_back(*it);
            lidas.remove(id); // a key listed twice is one row
        }
    return r;
}

// Overwrites the reference of a selected row even if it has one. Rows not selected keep both their
// reference and their flag. Nothing reaches the database until GravaReferencias runs.
int GeraReferenciasSelecionadas(std::vector<TLinhaReferencia> &linhas)
{
    int n = 0;
    for (auto &l : linhas)
        if (l.selecionada) {
            l.referencia = ReferenciaGerada(l.idIdentificador);
            l.gerada = true;
            ++n;
        }
    return n;
}

std::vector<TReferenciaGerada> ReferenciasParaGravar(const std::vector<TLinhaReferencia> &linhas)
{
    std::vector<TReferenciaGerada> r;
    // The choice rests on gerada, not on selecionada, so a row that is selected but has no
    // generated code is not written. The description travels along for the failure message.
    for (const auto &l : linhas)
        if (l.gerada)
            r.push_back({l.idIdentificador, l.descricao, l.referencia});
    return r;
}

} // namespace tavil::backoffice
