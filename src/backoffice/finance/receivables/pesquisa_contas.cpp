/*
 * Builds the statements and bound values of the search boxes, and reads the saved search mode.
 * Each builder starts from a statement with its fixed filters, appends conditions and adds one
 * value per question mark in the same order, so text and values must change together. For a
 * counterpart, the shape of the typed text picks the criterion, and the name search takes whatever
 * the other tests leave. The name condition and the check of a found row are left to the sale
 * form's helpers.
 */
#include "backoffice/finance/receivables/pesquisa_contas.h"

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::contas {

namespace {

const TConfiguracaoContraparte kCliente{
    QStringLiteral("V_CLIENTES"), QStringLiteral("ID_CLIENTE"), 8, 55, 147, 5};
const TConfiguracaoContraparte kFornecedor{
    QStringLiteral("V_FORNECEDORES"), QStringLiteral("ID_FORNEC"), 6, 35, 150, 4};

// The statement ends inside its where clause, so callers can append " and ..." or " order by ...".
// The first six columns are the same on both sides; the null cast holds the place of the
// supplier's CPF, so CNPJ keeps its position.
QString Cabeca(TLadoConta lado)
{
    if (lado == TLadoConta::Receber)
        return QStringLiteral("select ID_CLIENTE as ID, NOME, FONE_COMER, FONE_FAX, CPF, CNPJ, CPF_CNPJ, "
                              "DT_MELHOR_VENCTO, ID_CIDADE, CIDADE from V_CLIENTES where STATUS = 'A'");
    return QStringLiteral(
        "select ID_FORNEC as ID, NOME, FONE_COMER, FONE_FAX, cast(null as varchar(14)) as CPF, "
        "CNPJ from V_FORNECEDORES where STATUS = 'A'");
}

bool TemLetraOuEspaco(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isLetter() || c.isSpace())
            return true;
    return false;
}

} // namespace

const TConfiguracaoContraparte &ConfiguracaoContraparte(TLadoConta lado)
{
    return lado == TLadoConta::Receber ? kCliente : kFornecedor;
}

TPesquisaPainel MontaPesquisaContraparte(TLadoConta lado, const QString &texto, TModoPesquisa modo)
{
    const TConfiguracaoContraparte &c = ConfiguracaoContraparte(lado);
    TPesquisaPainel p;
    p.sql = Cabeca(lado);
    const QString aparado = texto.trimmed();
    p.textoEdit = aparado;
    if (aparado.isEmpty()) {
        p.desdobraGrade = false;
        p.sql += QStringLiteral(" order by NOME");
        return p;
    }
    // The order of the tests settles overlaps. "33334444" is a code for a customer, where 8 digits
    // are allowed, but a phone for a supplier, where the limit is 6; "3333-4444" has nine
    // characters and is a phone on both sides.
    const QString digitos = shared::ApenasNumeros(aparado);
    const int n = int(digitos.size());
    // A code is digits only: a name holding a number ("LOJA 2") is searched as a name.
    if (n >= 1 && n <= c.digitosCodigo && aparado.size() <= c.digitosCodigo && !TemLetraOuEspaco(aparado)) {
        p.criterio = sale_form::TCriterioPesquisa::Codigo;
        // A column name cannot be bound, so it comes from the fixed configuration; the typed
        // digits are bound.
        p.sql += QStringLiteral(" and %1 = ?").arg(c.colunaId);
        p.valores << digitos.toLongLong();
    } else if (n >= 7 && n <= 10 && aparado.size() >= 7 && aparado.size() <= 10) {
        p.criterio = sale_form::TCriterioPesquisa::Telefone;
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        p.sql += QStringLiteral(" and (FONE_COMER = ? or FONE_FAX = ? or FONE_CELUL = ?)");
        p.valores << fone << fone << fone;
    } else if (n == 14) {
        p.criterio = sale_form::TCriterioPesquisa::CNPJ;
        p.sql += QStringLiteral(" and CNPJ = ?");
        // Reducing to digits and masking again gives the same bound value whether or not the user
        // typed the punctuation.
        p.valores << shared::MascaraCnpjCpf(digitos);
    } else if (n == 11 && lado == TLadoConta::Receber) {
        // For customers only, as the supplier's CPF is null; eleven digits on the supplier side go
        // on to the name search.
        p.criterio = sale_form::TCriterioPesquisa::CPF;
        p.sql += QStringLiteral(" and CPF = ?");
        p.valores << shared::MascaraCnpjCpf(digitos);
    } else {
        p.criterio = sale_form::TCriterioPesquisa::Nome;
        sale_form::CondicaoNome(p, QStringLiteral("NOME"), aparado, modo);
        // This mode returns before the ordering is added, so the statement ends as CondicaoNome
        // left it.
        if (modo == TModoPesquisa::Contendo)
            return p;
    }
    p.sql += QStringLiteral(" order by NOME");
    return p;
}

TPesquisaPainel MontaListaContrapartes(TLadoConta lado)
{
    TPesquisaPainel p;
    p.sql = Cabeca(lado) + QStringLiteral(" order by NOME");
    p.desdobraGrade = false;
    return p;
}

bool ContraparteCorresponde(const QString &texto, const sale_form::TLinhaPesquisada &linha)
{
    return sale_form::CorrespondePesquisa(texto, linha);
}

TPesquisaPainel MontaPesquisaContaPlano(TLadoConta lado, const QString &texto, TModoPesquisa modo)
{
    TPesquisaPainel p;
    p.sql =
        QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where STATUS = 'A' and "
                       "char_length(trim(COD_CONTA)) >= 13 and ");
    // The text so far ends in "and ", so a condition must follow directly. The brackets keep the
    // three alternatives under the status and length filters; without them the "or" would let
    // inactive accounts through.
    p.sql += lado == TLadoConta::Receber
                 ? QStringLiteral("COD_CONTA starting with '4'")
                 : QStringLiteral("(COD_CONTA starting with '1' or COD_CONTA starting with '2' or COD_CONTA "
                                  "starting with '3') and not COD_CONTA starting with '1.01.01'");
    const QString aparado = texto.trimmed();
    if (!aparado.isEmpty()) {
        switch (modo) {
        case TModoPesquisa::CampoInteiro:
            p.sql += QStringLiteral(" and DESCRICAO = ?");
            p.valores << aparado;
            break;
        case TModoPesquisa::ComecandoCom:
            p.sql += QStringLiteral(" and DESCRICAO starting with ?");
            p.valores << aparado;
            break;
        case TModoPesquisa::Contendo:
            p.sql += QStringLiteral(" and %1 containing ?")
                         .arg(sale_form::Comparavel(QStringLiteral("DESCRICAO")));
            p.valores << aparado;
            break;
        }
    }
    p.sql += QStringLiteral(" order by COD_CONTA");
    return p;
}

std::optional<TModoPesquisa> CarregaTipoPesquisa(platform::db::Connection &conexao, int idFuncionario,
                                                 int modulo)
{
    const auto modo = shared::TipoPesquisaModuloFuncionario(conexao, idFuncionario, modulo);
    // The cast holds only while the enumerators' values match the stored 0, 1 and 2. When nothing
    // is saved the result is empty, and the choice of a default is the caller's.
    return modo ? std::optional(static_cast<TModoPesquisa>(*modo)) : std::nullopt;
}

} // namespace tavil::backoffice::contas
