/*
 * Builds the in-memory supplier that the form edits, either from defaults or from the database,
 * and gives typed access to its columns. Loading reads the main row first, then the addresses,
 * vehicles and product codes by the supplier's key. Columns live in a map by name, so an absent
 * column and a null one read alike through the accessors. Next to the editable values it keeps
 * what was loaded (`carregados`, `codigoCarregado`, the row states), which the save uses to decide
 * what to write.
 */
#include "backoffice/registrations/suppliers/supplier_record.h"

#include "backoffice/registrations/customers/customer_record.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

void leEnderecos(Connection &conexao, TCadastroFornecedor &f)
{
    // The billing row is copied into the buffer but also stays in the list, so that the save can
    // find its key again. The first type 1 row with a key wins; later ones fail the test on
    // `idEndCmpl`.
    f.enderecos = shared::LeEnderecosComplementares(conexao, shared::DonoEndereco::Fornecedor, f.id);
    for (const TEnderecoFornecedor &e : f.enderecos)
        if (e.idTipoEnd == 1 && f.cobranca.idEndCmpl == 0)
            f.cobranca = e;
}

void leVeiculos(Connection &conexao, TCadastroFornecedor &f)
{
    // The order of the selected columns must match the field order of TVeiculoFornecedor, because
    // the rows are built by position. The state is given explicitly since the struct defaults to
    // Inserida, which would make the next save write each loaded vehicle again.
    Query q(conexao,
            QStringLiteral("select VCF.ID, VCF.PLA_VEICULO, VCF.UF_VEICULO, VCF.ANTT, VCF.IDENTIFICACAO "
                           "from TB_VEICULO_CLIENTE_FORNECEDOR VCF where ID_FORNEC = :ID "
                           "order by VCF.ID"));
    q.param(QStringLiteral("ID")).setInteger(f.id);
    for (q.open(); !q.eof(); q.next())
        f.veiculos.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                              q.field(3).asString(), q.field(4).asString(),
                              EstadoLinhaFornecedor::Inalterada});
}

} // namespace

QString StatusGravacao(EstadoLinhaFornecedor estado)
{
    switch (estado) {
    case EstadoLinhaFornecedor::Inalterada:
        return QStringLiteral("X");
    case EstadoLinhaFornecedor::Inserida:
        return QStringLiteral("I");
    case EstadoLinhaFornecedor::Alterada:
        return QStringLiteral("U");
    case EstadoLinhaFornecedor::Excluida:
        return QStringLiteral("D");
    }
    // Reached only by a value outside the enumeration, which then counts as untouched.
    return QStringLiteral("X");
}

QString TCadastroFornecedor::texto(const QString &coluna) const
{
    return campos.value(coluna).toString();
}

int TCadastroFornecedor::inteiro(const QString &coluna) const
{
    // An absent, null or non-numeric value gives 0, so callers cannot tell these from a stored 0.
    return campos.value(coluna).toInt();
}

QDate TCadastroFornecedor::data(const QString &coluna) const
{
    const QVariant v = campos.value(coluna);
    return v.isNull() ? QDate() : v.toDate();
}

std::optional<Currency> TCadastroFornecedor::moeda(const QString &coluna) const
{
    return ValorComoMoeda(campos.value(coluna));
}

void TCadastroFornecedor::defineMoeda(const QString &coluna, std::optional<Currency> valor)
{
    // Kept as plain text, not as a Currency; without a value the key stays in the map with a null,
    // which clears an earlier amount.
    campos.insert(coluna, valor ? QVariant(valor->toPlainString()) : QVariant());
}

std::vector<TEnderecoFornecedor> TCadastroFornecedor::entregas() const
{
    std::vector<TEnderecoFornecedor> lista;
    for (const auto &e : enderecos)
        if (e.idTipoEnd == 2)
            lista.push_back(e);
    return lista;
}

const QStringList &ColunasFornecedor()
{
    // The insert, the update and the loop that binds their parameters are driven by this one list,
    // so a column added here reaches all three. EMPCADASTRO is left out because the save writes it
    // only when inserting.
    static const QStringList colunas = {
        QStringLiteral("NOME"),       QStringLiteral("NOME_FANTA"), QStringLiteral("CNPJ"),
        QStringLiteral("CONTATO"),    QStringLiteral("INSC_ESTAD"), QStringLiteral("INSC_MUNIC"),
        QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),   QStringLiteral("END_LOGRAD"),
        QStringLiteral("END_BAIRRO"), QStringLiteral("END_NUMERO"), QStringLiteral("END_COMPLE"),
        QStringLiteral("DDD_COMER"),  QStringLiteral("FONE_COMER"), QStringLiteral("FONE_0800"),
        QStringLiteral("DDD_CELUL"),  QStringLiteral("FONE_CELUL"), QStringLiteral("DDD_FAX"),
        QStringLiteral("FONE_FAX"),   QStringLiteral("EMAIL_CONT"), QStringLiteral("EMAIL_NFE"),
        QStringLiteral("SITE"),       QStringLiteral("STATUS"),     QStringLiteral("DT_PRICOMP"),
        QStringLiteral("ID_CIDADE"),  QStringLiteral("LIMITE"),     QStringLiteral("ID_RAMO"),
        QStringLiteral("ID_PAIS"),    QStringLiteral("OBSERVACAO")};
    return colunas;
}

TCadastroFornecedor NovoFornecedor(Connection &conexao, int idRamo)
{
    TCadastroFornecedor f;
    f.define(QStringLiteral("ID_PAIS"), kPaisBrasil);
    f.define(QStringLiteral("STATUS"), QStringLiteral("A"));
    // With 0 the column stays absent, reads back as 0 and is saved as null.
    if (idRamo != 0)
        f.define(QStringLiteral("ID_RAMO"), idRamo);
    Query q(conexao, QStringLiteral("select first 1 CNPJ from V_EMITENTE"));
    q.open();
    if (!q.eof())
        f.define(QStringLiteral("EMPCADASTRO"), q.field(0).asString());
    // Taken last, so that the defaults count as the loaded state.
    f.carregados = f.campos;
    return f;
}

std::optional<TCadastroFornecedor> CarregaFornecedor(Connection &conexao, int idFornecedor)
{
    // The left joins keep a supplier that has no additional row or no municipality; those columns
    // then come back null.
    Query q(conexao, QStringLiteral("select TBF.*, CFD.ADICIONAL1, CFD.ADICIONAL2, CFD.ID_ESTRANG, "
                                    "CID.SIGLA_UF from TB_FORNECEDOR TBF "
                                    "left join TB_FOR_ADICIONAL CFD on CFD.ID_FORNEC = TBF.ID_FORNEC "
                                    "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = TBF.ID_CIDADE "
                                    "where TBF.ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    q.open();
    if (q.eof())
        return std::nullopt;
    TCadastroFornecedor f;
    f.id = idFornecedor;
    QVariantMap linha = LinhaPorNome(q);
    // `take` removes the joined columns from the row, leaving only TB_FORNECEDOR's own in
    // `campos`. Those may be more than ColunasFornecedor lists; the extra ones are held but not
    // written back.
    f.uf = linha.take(QStringLiteral("SIGLA_UF")).toString();
    for (const char *c : {"ADICIONAL1", "ADICIONAL2", "ID_ESTRANG"})
        f.adicional.insert(QLatin1String(c), linha.take(QLatin1String(c)));
    f.campos = linha;
    f.carregados = linha;
    q.close();
    leEnderecos(conexao, f);
    leVeiculos(conexao, f);
    f.codigos = CarregaCodigosFornecedor(conexao, idFornecedor);
    // The save skips the product codes unless this is set, so it goes with a list that was really
    // read.
    f.codigosAbertos = true;
    return f;
}

std::vector<TCodigoFornecedor> CarregaCodigosFornecedor(Connection &conexao, int idFornecedor)
{
    std::vector<TCodigoFornecedor> codigos;
    // A code whose identifier or product is not found still appears, with an empty description.
    // The key as second sort term keeps rows with the same description in a steady order.
    Query q(conexao,
            QStringLiteral(
                "select EF.ID_EST_FORNEC, EF.ID_IDENTIFICADOR, EF.COD_NO_FORNECEDOR, EF.CST, EF.CSOSN, "
                "EF.COFINS, EF.CST_COFINS, EF.PIS, EF.CST_PIS, EF.ALIQ_ICMS, E.DESCRICAO AS DESCESTOQUE, "
                "EF.UNI_MEDIDA, EF.MVA, EF.CFOP, EF.IPI, EF.CST_IPI from TB_ESTOQUE_FORNECEDOR EF "
                "left join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = EF.ID_IDENTIFICADOR "
                "left join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                "where EF.ID_FORNEC = :ID and EF.STATUS = 'A' "
                "order by E.DESCRICAO, EF.ID_EST_FORNEC"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    for (q.open(); !q.eof(); q.next()) {
        TCodigoFornecedor c;
        c.idEstFornec = q.field(QStringLiteral("ID_EST_FORNEC")).asInteger();
        c.idIdentificador = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        c.codigo = q.field(QStringLiteral("COD_NO_FORNECEDOR")).asString();
        // The save compares the edited code with this copy to find the changed rows.
        c.codigoCarregado = c.codigo;
        c.descricao = q.field(QStringLiteral("DESCESTOQUE")).asString();
        for (const char *t : {"UNI_MEDIDA", "CST", "CSOSN", "CST_COFINS", "CST_PIS", "CFOP", "CST_IPI"})
            c.tributos.insert(QLatin1String(t), q.field(QLatin1String(t)).asString());
        for (const char *t : {"COFINS", "PIS", "ALIQ_ICMS", "MVA", "IPI"}) {
            const auto f = q.field(QLatin1String(t));
            // A null rate stays null, so that "not informed" is not turned into a rate of 0.
            c.tributos.insert(QLatin1String(t), f.isNull() ? QVariant() : QVariant(f.asDouble()));
        }
        codigos.push_back(c);
    }
    return codigos;
}

} // namespace tavil::backoffice
