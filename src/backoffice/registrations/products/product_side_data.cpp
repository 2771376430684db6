/*
 * Reads and writes the data that hangs on a product beside its main rows: tax codes looked up by
 * NCM, quantities per company, packages, fuel data and similar products. Packages and fuel data
 * make a round trip: they are loaded into the items of the registration, edited in memory and
 * written back by a step that runs inside the caller's transaction. Two marks drive that writing:
 * the state of a row tells whether to skip, delete or store it, and a key of zero or less tells
 * that it has no row in the database yet. Loading has to come before saving, since it also records
 * whether a fuel row exists to be deleted later.
 */
#include "backoffice/registrations/products/product_side_data.h"

#include <algorithm>

#include <QDateTime>
#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::db::Query;

// --- NCM

bool NcmNumeroValido(const QString &ncm)
{
    // Blank text passes, so an NCM is optional here, and the length is not checked. The range
    // comparison admits just '0' to '9', where QChar::isDigit would also take the digits of other
    // scripts.
    const QString t = ncm.trimmed();
    if (t.isEmpty())
        return true;
    return std::all_of(t.begin(), t.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool NcmNaTabelaIbpt(platform::db::Connection &conexao, const QString &ncm)
{
    // The limit of 60 is the size of the cast in the statement below; longer text is answered as
    // not found without reaching the database.
    if (ncm.trimmed().isEmpty() || ncm.trimmed().size() > 60)
        return false;
    Query q(conexao, QStringLiteral(
                         "select first 1 1 from TB_ALIQUOTAS_IBPT where CODIGO = CAST(:NCM AS VARCHAR(60))"));
    q.param(QStringLiteral("NCM")).setString(ncm.trimmed());
    q.open();
    return !q.eof();
}

QString MensagemNcmCorreto()
{
    return QStringLiteral("NCM está correto!");
}

QString MensagemNcmNaoEncontrado()
{
    return QStringLiteral(
        "NCM não encontrado na tabela de tributos (IBPT)! Confirme com sua Contabilidade se o "
        "NCM está correto.");
}

// --- CEST

namespace {

// Reads the CEST rows for an NCM or a shorter prefix of it, longest NCM first and then by CEST, so
// the most specific match is at the front. The text is expected already trimmed.
std::vector<TCestNcm> LeCests(platform::db::Connection &conexao, const QString &ncm)
{
    std::vector<TCestNcm> linhas;
    if (ncm.isEmpty())
        return linhas;
    // The NCM itself and its prefixes of 7 down to 2 characters, each a bound value.
    QStringList marcadores;
    // Seven markers, :N0 to :N6, that must agree with the values bound after the statement is
    // built.
    for (int n = 0; n <= 6; ++n)
        marcadores << QStringLiteral(":N%1").arg(n);
    Query q(conexao, QStringLiteral("select NCM, CEST, DESCRICAO, char_length(NCM) as TAMANHO from "
                                    "TB_CEST_NCM where NCM in (%1) order by 4 desc, CEST")
                         .arg(marcadores.join(QStringLiteral(", "))));
    q.param(QStringLiteral("N0")).setString(ncm);
    // For "22021000", N1 becomes "2202100" and N6 becomes "22". A text shorter than the cut is
    // returned whole by left(), which just repeats a value inside the IN list.
    for (int n = 1; n <= 6; ++n)
        q.param(QStringLiteral("N%1").arg(n)).setString(ncm.left(8 - n));
    for (q.open(); !q.eof(); q.next())
        linhas.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                          q.field(2).asString(), int(q.field(3).asInteger())});
    return linhas;
}

} // namespace

// Looks the NCM up as typed and, when that finds nothing and it starts with zero, once more
// without its leading zeros: "04021010" is then searched as "4021010", with prefixes cut from that
// shorter text. Text that doesn't convert to a number keeps the empty result.
std::vector<TCestNcm> CestsDoNcm(platform::db::Connection &conexao, const QString &ncm)
{
    const QString t = ncm.trimmed();
    auto linhas = LeCests(conexao, t);
    if (linhas.empty() && t.startsWith(QLatin1Char('0'))) {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            linhas = LeCests(conexao, QString::number(n));
    }
    return linhas;
}

// Finds the row to select for a product's CEST. A blank or unlisted code falls back to row 0,
// which is the longest NCM match when the rows come from CestsDoNcm; -1 means there is no row at
// all. The rows are compared as they stand, so their codes must already be trimmed, as LeCests
// leaves them.
int LinhaCestAtual(const std::vector<TCestNcm> &linhas, const QString &codCest)
{
    for (size_t i = 0; i < linhas.size(); ++i)
        if (!codCest.trimmed().isEmpty() && linhas[i].cest == codCest.trimmed())
            return int(i);
    return linhas.empty() ? -1 : 0;
}

// --- quantity per company

std::vector<TQuantidadeEmpresa> QuantidadesPorEmpresa(platform::db::Connection &conexao, int idIdentificador)
{
    std::vector<TQuantidadeEmpresa> r;
    // The inner join leaves out quantities whose CNPJ has no row in TB_FILIAIS.
    Query q(conexao,
            QStringLiteral("select cast(E.CNPJ as varchar(18)) as CNPJ, F.NOME, E.QTD_ATUAL, E.QTD_RESERV "
                           "from TB_EST_PRODUTO_EMPRESA E inner join TB_FILIAIS F on F.CNPJ = E.CNPJ "
                           "where E.ID_IDENTIFICADOR = :ID order by F.NOME"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        QString cnpj = q.field(0).asString().trimmed();
        // Punctuation goes first so that the padding counts digits alone: a CNPJ stored as 12
        // digits gets two zeros in front before it is formatted. One without any digit stays blank
        // instead of turning into fourteen zeros.
        cnpj.remove(QRegularExpression(QStringLiteral("\\D")));
        if (!cnpj.isEmpty())
            cnpj = shared::FormataCnpjCpf(cnpj.rightJustified(14, QLatin1Char('0')));
        r.push_back({cnpj, q.field(1).asString(), q.field(2).asCurrency(), q.field(3).asCurrency()});
    }
    return r;
}

// --- fuel data

std::optional<std::pair<QString, QString>> ValidaDadosCombustivel(const TDadosCombustivel &d,
                                                                  bool quantidadeVisivel)
{
    using R = std::pair<QString, QString>;
    // The checks stop at the first failure and return its message with the name of the field
    // concerned; nullopt means that none failed.
    if (d.descricaoAnp.trimmed().isEmpty())
        return R{QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Descrição ANP")),
                 QStringLiteral("edtDescricaoANP")};
    if (quantidadeVisivel && d.qtdTributavel.isZero())
        return R{QStringLiteral("O Campo Quantidade Tributável deve ser maior que 0."),
                 QStringLiteral("edtQtdTributavel")};
    // Both ends are accepted, so 0 and 100 pass. The message holds a bare percent sign and is
    // therefore not passed through arg().
    if (d.perBiodiesel < Currency(0) || d.perBiodiesel > Currency(100))
        return R{QStringLiteral("O campo % Biodiesel não pode ser negativo e nem maior que 100."),
                 QStringLiteral("edtPerBiodiesel")};
    return std::nullopt;
}

// --- packages

int ChaveTemporariaEmbalagem(const std::vector<TEmbalagem> &embalagens)
{
    // Starting from 0 keeps the result at -1 or below, whatever positive keys are present. With
    // ids 12, -1 and -2 the next one is -3, so unsaved packages stay distinct from each other and
    // from stored ones.
    int menor = 0;
    for (const auto &e : embalagens)
        menor = std::min(menor, e.id);
    return menor - 1;
}

std::vector<TEmbalagem> EmbalagensVisiveis(const TItemProduto &item)
{
    // Returns copies. Deleted packages remain in the item, because saving needs them there to know
    // what to remove from the database.
    std::vector<TEmbalagem> r;
    for (const auto &e : item.embalagens)
        if (e.estado != EstadoLinha::Excluida)
            r.push_back(e);
    return r;
}

void CarregaEmbalagensECombustivel(platform::db::Connection &conexao, TCadastroProduto &cadastro)
{
    // The left joins keep a package in the list even if its kit or kit item is missing.
    Query k(conexao,
            QStringLiteral("select F.ID, F.ID_KIT, KI.ID_ESTKIT, F.COD_BARRA, F.REFERENCIA, K.DESCRICAO, "
                           "F.UNI_MEDIDA, KI.QTD_ITEM, KI.VLR_ITEM from TB_EST_FATOR_KIT F "
                           "left join TB_EST_KIT K on K.ID_KIT = F.ID_KIT "
                           "left join TB_EST_KIT_ITEM KI on KI.ID_KIT = F.ID_KIT and "
                           "KI.ID_IDENTIFICADOR = F.ID_IDENTIFICADOR "
                           "where F.ID_IDENTIFICADOR = :ID and F.ID_KIT > 0 order by F.ID"));
    // Both statements are built once and run again for each stored item with a new ID.
    Query c(conexao, QStringLiteral("select * from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"));
    for (auto &item : cadastro.itens) {
        // An item without a key has nothing stored, so what it holds in memory is left alone.
        if (item.idIdentificador <= 0)
            continue;
        // Loading replaces the list, so package edits not yet saved are lost for this item.
        item.embalagens.clear();
        k.close();
        k.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
        for (k.open(); !k.eof(); k.next()) {
            TEmbalagem e;
            e.id = int(k.field(0).asInteger());
            e.idEstKit = int(k.field(1).asInteger());
            e.idEstKitItem = int(k.field(2).asInteger());
            e.codBarras = k.field(3).asString();
            e.referencia = k.field(4).asString();
            e.descricaoKit = k.field(5).asString();
            e.uniMedida = k.field(6).asString();
            e.qtdItemEstKit = k.field(7).asCurrency();
            e.vlrItemEstKit = k.field(8).asCurrency();
            // This state makes GravaEmbalagens pass the row over until something changes it.
            e.estado = EstadoLinha::Carregada;
            item.embalagens.push_back(e);
        }
        c.close();
        c.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
        c.open();
        item.combustivel.reset();
        // Remembered apart from the data itself, so that GravaCombustivel can tell a row to delete
        // even after the data in memory is gone.
        item.combustivelGravado = !c.eof();
        if (c.eof())
            continue;
        TDadosCombustivel d;
        auto v = [&](const char *campo) { return c.field(QLatin1String(campo)).asCurrency(); };
        d.descricaoAnp = c.field(QStringLiteral("DESCRICAO_ANP")).asString();
        d.porGlp = v("POR_GLP");
        d.porGnn = v("POR_GNN");
        d.porGni = v("POR_GNI");
        d.vlrPartida = v("VLR_PARTIDA");
        d.unidadeTributavel = c.field(QStringLiteral("UNIDADE_TRIBUTAVEL")).asString();
        d.qtdTributavel = v("QTD_TRIBUTAVEL");
        d.adrem = v("ADREM");
        d.adremRet = v("ADREMRET");
        d.pdif = v("PDIF");
        d.perRedAdrem = v("PER_RED_ADREM");
        // A null reason becomes empty text rather than "0", and GravaCombustivel turns empty text
        // back into null, so the two stay distinct over a load and a save.
        const auto motivo = c.field(QStringLiteral("MOTIVO_REDUCAO"));
        d.motivoReducao = motivo.isNull() ? QString() : QString::number(motivo.asInteger());
        d.qtdTribRet = v("QTD_TRIB_RET");
        d.qtdTributadaBcIcms = v("QTD_TRIBUTADA_BC_ICMS");
        d.aliquotaFixa = c.field(QStringLiteral("ALIQUOTA_FIXA")).asInteger() == 1;
        d.perBiodiesel = v("PER_BIODIESEL");
        item.combustivel = d;
    }
}

namespace {

// Draws the next key from a sequence. RDB$DATABASE is the Firebird table with exactly one row, so
// one value is drawn. The sequence name goes into the text because an identifier can't be a bound
// value. Sequences ignore rollback, so a failed save leaves gaps in the keys.
int Proxima(platform::db::Connection &conexao, platform::db::Transaction &tr, const char *gerador)
{
    Query q(conexao, QStringLiteral("select next value for %1 from RDB$DATABASE").arg(QLatin1String(gerador)),
            &tr);
    q.open();
    return int(q.field(0).asInteger());
}

// Deletes the three rows behind one package within the caller's transaction and leaves the commit
// to the caller, so that they go together or not at all.
void ApagaEmbalagem(platform::db::Connection &conexao, platform::db::Transaction &tr, const TEmbalagem &e)
{
    // The kit item first, then the package that names the kit, then the kit.
    Query d(conexao, QStringLiteral("delete from TB_EST_KIT_ITEM where ID_ESTKIT = :ID"), &tr);
    d.param(QStringLiteral("ID")).setInteger(e.idEstKitItem);
    d.execute();
    // The same query object takes the next statement, whose parameter has to be bound again.
    d.setSql(QStringLiteral("delete from TB_EST_FATOR_KIT where ID = :ID"));
    d.param(QStringLiteral("ID")).setInteger(e.id);
    d.execute();
    d.setSql(QStringLiteral("delete from TB_EST_KIT where ID_KIT = :ID"));
    d.param(QStringLiteral("ID")).setInteger(e.idEstKit);
    d.execute();
}

void GravaEmbalagens(platform::db::Connection &conexao, platform::db::Transaction &tr,
                     const TItemProduto &item, int idIdentificador)
{
    for (const auto &e : item.embalagens) {
        if (e.estado == EstadoLinha::Carregada)
            continue;
        if (e.estado == EstadoLinha::Excluida) {
            // A package added and deleted before any save has a temporary key and no rows, so
            // there is nothing to delete.
            if (e.id > 0)
                ApagaEmbalagem(conexao, tr, e);
            continue;
        }
        // Each of the three keys is decided separately: an existing one is kept and updates its
        // row, a missing one is drawn and inserts. The item is const, so new keys are not handed
        // back to it; the packages in memory keep their temporary ones until they are loaded
        // again.
        const int id = e.id > 0 ? e.id : Proxima(conexao, tr, "GEN_TB_EST_FATOR_KIT_ID");
        const int idKit = e.idEstKit > 0 ? e.idEstKit : Proxima(conexao, tr, "GEN_TB_EST_KIT_ID");
        const int idItem =
            e.idEstKitItem > 0 ? e.idEstKitItem : Proxima(conexao, tr, "GEN_TB_EST_KIT_ITEM_ID");
        // The kit is written first because the kit item and the package both refer to its ID_KIT.
        // An update also sets the status to 'A' and the date to the current time again.
        Query q(conexao,
                QStringLiteral(
                    "update or insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS, DATA) values (:ID_KIT, "
                    ":DESCRICAO, 'A', :DATA) matching (ID_KIT)"),
                &tr);
        q.param(QStringLiteral("ID_KIT")).setInteger(idKit);
        q.param(QStringLiteral("DESCRICAO")).setString(e.descricaoKit);
        q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
        q.execute();
        q.setSql(QStringLiteral(
            "update or insert into TB_EST_KIT_ITEM (ID_IDENTIFICADOR, ID_KIT, QTD_ITEM, STATUS, "
            "VLR_ITEM, ID_ESTKIT) values (:ID_IDENTIFICADOR, :ID_KIT, :QTD_ITEM, 'A', :VLR_ITEM, "
            ":ID_ESTKIT) matching (ID_ESTKIT)"));
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        q.param(QStringLiteral("ID_KIT")).setInteger(idKit);
        q.param(QStringLiteral("QTD_ITEM")).setCurrency(e.qtdItemEstKit);
        q.param(QStringLiteral("VLR_ITEM")).setCurrency(e.vlrItemEstKit);
        q.param(QStringLiteral("ID_ESTKIT")).setInteger(idItem);
        q.execute();
        q.setSql(
            QStringLiteral("update or insert into TB_EST_FATOR_KIT (ID, REFERENCIA, COD_BARRA, ID_KIT, "
                           "ID_IDENTIFICADOR, UNI_MEDIDA) values (:ID, :REFERENCIA, :COD_BARRA, :ID_KIT, "
                           ":ID_IDENTIFICADOR, :UNI_MEDIDA) matching (ID)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        // Blank text is stored as null and other text trimmed.
        auto texto = [&](const char *nome, const QString &v) {
            if (v.trimmed().isEmpty())
                q.param(QLatin1String(nome)).setNull();
            else
                q.param(QLatin1String(nome)).setString(v.trimmed());
        };
        texto("REFERENCIA", e.referencia);
        texto("COD_BARRA", e.codBarras);
        q.param(QStringLiteral("ID_KIT")).setInteger(idKit);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        texto("UNI_MEDIDA", e.uniMedida);
        q.execute();
    }
}

void GravaCombustivel(platform::db::Connection &conexao, platform::db::Transaction &tr,
                      const TItemProduto &item, int idIdentificador)
{
    // With a blank ANP code, a fuel row known to be stored is deleted. With a code but no fuel
    // data in memory, nothing is written and a stored row stays as it is. Only both together lead
    // to the write below.
    if (item.anp.trimmed().isEmpty() || !item.combustivel) {
        if (item.combustivelGravado && item.anp.trimmed().isEmpty()) {
            Query d(conexao,
                    QStringLiteral("delete from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
                    &tr);
            d.param(QStringLiteral("ID")).setInteger(idIdentificador);
            d.execute();
        }
        return;
    }
    const TDadosCombustivel &d = *item.combustivel;
    Query q(conexao,
            QStringLiteral(
                "update or insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP, POR_GLP, "
                "POR_GNN, POR_GNI, VLR_PARTIDA, UNIDADE_TRIBUTAVEL, QTD_TRIBUTAVEL, ADREM, ADREMRET, PDIF, "
                "PER_RED_ADREM, MOTIVO_REDUCAO, QTD_TRIB_RET, QTD_TRIBUTADA_BC_ICMS, ALIQUOTA_FIXA, "
                "PER_BIODIESEL) values (:ID, :DESCRICAO_ANP, :POR_GLP, :POR_GNN, :POR_GNI, :VLR_PARTIDA, "
                ":UNIDADE_TRIBUTAVEL, :QTD_TRIBUTAVEL, :ADREM, :ADREMRET, :PDIF, :PER_RED_ADREM, "
                ":MOTIVO_REDUCAO, :QTD_TRIB_RET, :QTD_TRIBUTADA_BC_ICMS, :ALIQUOTA_FIXA, :PER_BIODIESEL) "
                "matching (ID_IDENTIFICADOR)"),
            &tr);
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.param(QStringLiteral("DESCRICAO_ANP")).setString(d.descricaoAnp.trimmed());
    // Each name must equal a marker of the statement above, since the loop binds by it.
    const std::pair<const char *, Currency> valores[] = {{"POR_GLP", d.porGlp},
                                                         {"POR_GNN", d.porGnn},
                                                         {"POR_GNI", d.porGni},
                                                         {"VLR_PARTIDA", d.vlrPartida},
                                                         {"QTD_TRIBUTAVEL", d.qtdTributavel},
                                                         {"ADREM", d.adrem},
                                                         {"ADREMRET", d.adremRet},
                                                         {"PDIF", d.pdif},
                                                         {"PER_RED_ADREM", d.perRedAdrem},
                                                         {"QTD_TRIB_RET", d.qtdTribRet},
                                                         {"QTD_TRIBUTADA_BC_ICMS", d.qtdTributadaBcIcms},
                                                         {"PER_BIODIESEL", d.perBiodiesel}};
    for (const auto &[nome, valor] : valores)
        q.param(QLatin1String(nome)).setCurrency(valor);
    q.param(QStringLiteral("UNIDADE_TRIBUTAVEL")).setString(d.unidadeTributavel);
    if (d.motivoReducao.isEmpty())
        q.param(QStringLiteral("MOTIVO_REDUCAO")).setNull();
    else
        q.param(QStringLiteral("MOTIVO_REDUCAO")).setInteger(d.motivoReducao.toInt());
    q.param(QStringLiteral("ALIQUOTA_FIXA")).setInteger(d.aliquotaFixa ? 1 : 0);
    q.execute();
}

} // namespace

// Deletes one package at once, in a transaction of its own, instead of waiting for the product to
// be saved. Returns the database message on failure; nullopt means success, which includes an id
// that is not in the list.
std::optional<QString> ApagaEmbalagemGravada(platform::db::Connection &conexao, TItemProduto &item, int id)
{
    for (auto it = item.embalagens.begin(); it != item.embalagens.end(); ++it) {
        if (it->id != id)
            continue;
        // A temporary key has no rows behind it, so the package just leaves the list.
        if (it->id > 0) {
            try {
                platform::db::Transaction tr(conexao);
                ApagaEmbalagem(conexao, tr, *it);
                tr.commit();
            } catch (const platform::db::DbError &erro) {
                // Returning here skips the erase, so a package that could not be deleted stays in
                // the list.
                return erro.message();
            }
        }
        // erase() invalidates the iterator, so the loop must end here.
        item.embalagens.erase(it);
        return std::nullopt;
    }
    return std::nullopt;
}

EtapaGravacaoProduto EtapaEmbalagensECombustivel()
{
    // The returned step captures nothing and neither commits nor rolls back: it works in the
    // transaction of the product save, so a database error raised here reaches that caller. A
    // registration marked as a service writes nothing.
    return [](platform::db::Transaction &tr, const TCadastroProduto &cadastro, int ultimoIdentificador) {
        if (cadastro.servicoSelecionado())
            return;
        platform::db::Connection &conexao = tr.connection();
        for (const auto &item : cadastro.itens) {
            // A newly inserted item still has no key in memory, so the identifier passed in by the
            // save stands in for it.
            const int id = item.idIdentificador > 0 ? item.idIdentificador : ultimoIdentificador;
            // A deleted item is skipped as a whole, its packages and fuel data included.
            if (id <= 0 || item.estado == EstadoLinha::Excluida)
                continue;
            GravaEmbalagens(conexao, tr, item, id);
            GravaCombustivel(conexao, tr, item, id);
        }
    };
}

std::vector<TSimilarEscolha> SimilaresDoProduto(platform::db::Connection &conexao, int idIdentificador)
{
    std::vector<TSimilarEscolha> r;
    // The identifier as second sort key keeps products with equal descriptions in a fixed order.
    Query q(conexao,
            QStringLiteral("select ID_IDENTIFICADOR_SIMILAR, REFERENCIA, DESCRICAO, QTD_ATUAL, PRC_VENDA, "
                           "PRC_ATACADO, ADICIONAL1 from V_ESTOQUE_SIMILARES where ID_IDENTIFICADOR = :ID "
                           "order by DESCRICAO, ID_IDENTIFICADOR_SIMILAR"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        TSimilarEscolha s;
        s.idIdentificadorSimilar = int(q.field(0).asInteger());
        s.referencia = q.field(1).asString().trimmed();
        s.descricao = q.field(2).asString().trimmed();
        s.qtdAtual = q.field(3).asCurrency();
        s.prcVenda = q.field(4).asCurrency();
        s.prcAtacado = q.field(5).asCurrency();
        s.adicional1 = q.field(6).asString().trimmed();
        r.push_back(s);
    }
    return r;
}

QString MascaraSimilares(int casasDecimaisQtd)
{
    // Accepts 2 to 4 decimal places: 3 gives "###,###,##0.000". Other counts return an empty mask,
    // which the caller has to expect.
    if (casasDecimaisQtd < 2 || casasDecimaisQtd > 4)
        return QString();
    return QStringLiteral("###,###,##0.") + QString(casasDecimaisQtd, QLatin1Char('0'));
}

} // namespace tavil::backoffice
