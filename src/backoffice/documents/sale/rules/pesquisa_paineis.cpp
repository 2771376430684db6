/*
 * Builds the SQL and bound values with which the sale invoice's search panels look up customers,
 * pickup suppliers, delivery customers and operation natures. Each panel has a fixed select that
 * already ends in a where clause, so conditions are appended as " and ..." and the order by comes
 * last. Typed text is first classified as a code, phone, document or name, and the class decides
 * which column is compared. Values are bound in the order of their placeholders. A last function
 * checks whether the typed text already matches a chosen row.
 */
#include "backoffice/documents/sale/rules/pesquisa_paineis.h"

#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale_form {

namespace {

// The number decides the layout: with one, it reads like "RUA A, 10 " followed by the complement;
// with an empty or null one, the comma is left out.
const QString kEnderecoCliente = QStringLiteral(
    "(case when VCL.END_NUMERO <> '' then (case when VCL.END_TIPO <> '' then VCL.END_TIPO || ' ' || "
    "VCL.END_LOGRAD || ', ' || VCL.END_NUMERO || ' ' || coalesce(VCL.END_COMPLE, '') else VCL.END_LOGRAD || "
    "', ' || VCL.END_NUMERO || ' ' || coalesce(VCL.END_COMPLE, '') end) else coalesce(VCL.END_TIPO, '') || ' "
    "' "
    "|| coalesce(VCL.END_LOGRAD, '') || ' ' || coalesce(VCL.END_COMPLE, '') end)");

// The argument is put before every column name, as in "VCL."; an empty one leaves the names bare.
// Unlike the customer address above, the complement is not included.
QString EnderecoParte(const QString &a)
{
    return QStringLiteral("(case when %1END_NUMERO <> '' then (case when %1END_TIPO <> '' then "
                          "coalesce(%1END_TIPO, '') || "
                          "' ' || coalesce(%1END_LOGRAD, '') || ', ' || coalesce(%1END_NUMERO, '') else "
                          "coalesce(%1END_LOGRAD, '') || ', ' || coalesce(%1END_NUMERO, '') end) else "
                          "coalesce(%1END_TIPO, "
                          "'') || ' ' || coalesce(%1END_LOGRAD, '') end)")
        .arg(a);
}

// RG_IE shows the state registration and falls back to IDENTIDADE when that is null or blank. The
// where clause must remain last, since the callers append to it.
QString CabecaCliente()
{
    return QStringLiteral(
               "select %1 as END_LOGRAD, case when VCL.DDD_COMER <> '' then VCL.DDD_COMER || ' ' || "
               "VCL.FONE_COMER else VCL.FONE_COMER end as FONE_COMER_COMPLETO, VCL.ID_CLIENTE, VCL.NOME, "
               "VCL.NOME_FANTA, VCL.STATUS, VCL.CPF, VCL.CNPJ, VCL.CPF_CNPJ, VCL.FONE_COMER, VCL.FONE_FAX, "
               "VCL.FONE_CELUL, VCL.UF, VCL.ID_CIDADE, VCL.CIDADE, VCL.END_CEP, VCL.END_BAIRRO, "
               "VCL.INSC_MUNIC, "
               "VCL.INSC_ESTAD, VCL.IND_IE_DEST, coalesce(nullif(trim(VCL.INSC_ESTAD), ''), VCL.IDENTIDADE) "
               "as "
               "RG_IE, VCL.ID_TIPO, VCL.ID_FUNCIONARIO, VCL.MENSAGEM, VCL.ID_TAB_PRECO, VCL.ID_CASHBACK "
               "from V_CLIENTES VCL where VCL.STATUS = 'A'")
        .arg(kEnderecoCliente);
}

// Returns its address, city and phone under the same aliases as the delivery select, so both
// results can be read alike; the id column differs.
QString CabecaRetirada()
{
    return QStringLiteral(
               "select ID_FORNEC, NOME, NOME_FANTA, CNPJ, %1 as END_COMPLETO, END_BAIRRO, END_CEP, "
               "ID_CIDADE, CIDADE, SIGLA_UF as UF, INSC_ESTAD, coalesce(DDD_COMER, '') || "
               "coalesce(FONE_COMER, '') as FONE_COMER_COMPLETO from V_FORNECEDORES where STATUS = 'A'")
        .arg(EnderecoParte(QString()));
}

QString CabecaEntrega()
{
    return QStringLiteral(
               "select ID_CLIENTE, NOME, CPF_CNPJ as CNPJ, %1 as END_COMPLETO, END_BAIRRO, END_CEP, "
               "ID_CIDADE, CIDADE, UF, coalesce(nullif(trim(INSC_ESTAD), ''), IDENTIDADE) as "
               "INSC_ESTAD, coalesce(DDD_COMER, '') || coalesce(FONE_COMER, '') as "
               "FONE_COMER_COMPLETO from V_CLIENTES where STATUS = 'A'")
        .arg(EnderecoParte(QString()));
}

// The entry branch returns before the join is considered, so kFiltroA1 must not be added to it.
// For exits, the join is present only when a1NaoMovimenta is true, and the filter needs it.
QString CabecaNatureza(bool a1NaoMovimenta, bool entrada = false)
{
    QString sql = QStringLiteral("select TNO.* from TB_NAT_OPERACAO TNO ");
    if (entrada)
        // the entry natures (CFOP beginning with 1 to 4) a purchase can take
        return sql + QStringLiteral("where TNO.STATUS = 'A' and substring(TNO.CFOP from 1 for 1) in ('1', "
                                    "'2', '3', '4') and TNO.ID_NATOPE > 0");
    if (a1NaoMovimenta)
        sql += QStringLiteral("left join TB_CFOP_SIS CFOP on CFOP.CFOP = TNO.CFOP ");
    // the exit natures (CFOP beginning with 5 or more) that the user can choose
    sql +=
        QStringLiteral("where TNO.STATUS = 'A' and substring(TNO.CFOP from 1 for 1) in ('5', '6', '7', '8', "
                       "'9') and TNO.ID_NATOPE > 0");
    return sql;
}

// Refers to the CFOP alias joined by CabecaNatureza. A nature whose CFOP has no row there is
// dropped, as a comparison with null is not true.
const QString kFiltroA1 =
    QStringLiteral(" and ((CFOP.EST_BX = 'N') or ((CFOP.EST_BX = 'A') and (CFOP.EST_BX_AMBOS = 'N')))");

} // namespace

// The text of a column compared without regard to case or accents.
QString Comparavel(const QString &coluna)
{
    // The cast comes first because the collation belongs to UTF8. With it, "joao" finds "João".
    return QStringLiteral("CAST(%1 AS VARCHAR(400) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI").arg(coluna);
}

// The name condition by mode, each word or text bound.
void CondicaoNome(TPesquisaPainel &p, const QString &coluna, const QString &texto,
                  const std::optional<TModoPesquisa> &modo)
{
    // Without a mode no condition is added, so the panel lists its rows unfiltered by name.
    if (!modo)
        return;
    const QString col = Comparavel(coluna);
    const QString maiusculo = texto.trimmed().toUpper();
    switch (*modo) {
    case TModoPesquisa::CampoInteiro:
        p.sql += QStringLiteral(" and %1 = ?").arg(col);
        p.valores << maiusculo;
        break;
    case TModoPesquisa::ComecandoCom:
        p.sql += QStringLiteral(" and %1 starting with ?").arg(col);
        p.valores << maiusculo;
        break;
    // Every word must occur, in any order: "silva ana" gives two conditions joined by "and" and
    // binds SILVA, then ANA. Text without words adds nothing, which avoids an empty pair of
    // parentheses.
    case TModoPesquisa::Contendo: {
        QStringList partes;
        for (const QString &palavra : maiusculo.split(u' ', Qt::SkipEmptyParts)) {
            partes << QStringLiteral("%1 containing ?").arg(col);
            p.valores << palavra;
        }
        if (!partes.isEmpty())
            p.sql += QStringLiteral(" and (") + partes.join(QStringLiteral(" and ")) + u')';
        break;
    }
    }
}

TCriterioPesquisa ClassificaTexto(const QString &texto)
{
    // The tests run from the narrowest to the widest, and the first match wins. "1234" is a code
    // and "123456789" a phone; 14 digits make a CNPJ and 11 a CPF, whatever punctuation surrounds
    // them. Anything else is a name.
    const QString aparado = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(texto);
    if (aparado.isEmpty())
        return TCriterioPesquisa::Todos;
    bool temLetra = false;
    for (const QChar c : texto)
        temLetra = temLetra || c.isLetter();
    // At most eight characters, with no letter and no inner space. The limit also keeps the number
    // within the range of an int when the search converts it.
    if (!temLetra && digitos.size() >= 1 && digitos.size() <= 8 && texto.size() <= 8 &&
        !aparado.contains(u' '))
        return TCriterioPesquisa::Codigo;
    if ((digitos.size() == 9 || digitos.size() == 10) && (texto.size() == 9 || texto.size() == 10))
        return TCriterioPesquisa::Telefone;
    if (digitos.size() == 14)
        return TCriterioPesquisa::CNPJ;
    if (digitos.size() == 11)
        return TCriterioPesquisa::CPF;
    return TCriterioPesquisa::Nome;
}

TPesquisaPainel MontaPesquisaPainel(TPainelPesquisa painel, const QString &textoDigitado,
                                    const TOpcoesPesquisa &opcoes)
{
    TPesquisaPainel p;
    // A positive tagId replaces the typed text and then goes through the same classification.
    const QString texto = opcoes.tagId > 0 ? QString::number(opcoes.tagId) : textoDigitado;
    p.textoEdit = texto;

    if (painel == TPainelPesquisa::Natureza) {
        p.sql = CabecaNatureza(opcoes.a1NaoMovimenta && !opcoes.entrada, opcoes.entrada);
        const QString aparado = texto.trimmed();
        if (!aparado.isEmpty()) {
            const QString digitos = shared::ApenasNumeros(aparado);
            // Exactly four digits and nothing else search by CFOP, so "5102" compares the code
            // while "51" is looked for in the description.
            if (digitos == aparado && digitos.size() == 4) {
                p.criterio = TCriterioPesquisa::CFOP;
                p.sql += QStringLiteral(" and TNO.CFOP = ?");
                p.valores << digitos;
            } else {
                p.criterio = TCriterioPesquisa::Nome;
                CondicaoNome(p, QStringLiteral("TNO.DESCRICAO"), aparado, opcoes.modo);
            }
        }
        // The same condition chose the join in CabecaNatureza above; the two must stay equal, or
        // the filter would name a table that is not joined.
        if (opcoes.a1NaoMovimenta && !opcoes.entrada)
            p.sql += kFiltroA1;
        p.sql += QStringLiteral(" order by TNO.DESCRICAO");
        return p;
    }

    const bool cliente = painel == TPainelPesquisa::Cliente;
    const QString prefixo = cliente ? QStringLiteral("VCL.") : QString();
    const QString colunaId = painel == TPainelPesquisa::Retirada ? QStringLiteral("ID_FORNEC")
                                                                 : prefixo + QStringLiteral("ID_CLIENTE");
    // The same column is used for the name condition and for the ordering, so a search by trade
    // name is also sorted by it.
    const QString colunaNome =
        prefixo + (cliente && opcoes.nomeFantasia ? QStringLiteral("NOME_FANTA") : QStringLiteral("NOME"));
    p.sql = cliente                               ? CabecaCliente()
            : painel == TPainelPesquisa::Retirada ? CabecaRetirada()
                                                  : CabecaEntrega();
    // Blank text returns the plain list of active rows, with no condition and no ordering.
    if (texto.trimmed().isEmpty())
        return p;

    const QString digitos = shared::ApenasNumeros(texto);
    p.criterio = ClassificaTexto(texto);
    switch (p.criterio) {
    case TCriterioPesquisa::Codigo:
        p.sql += QStringLiteral(" and (%1 = ?)").arg(colunaId);
        p.valores << digitos.toInt();
        // The box is given just the digits, so "12-34" becomes "1234", the value actually
        // searched.
        p.textoEdit = digitos;
        p.desdobraGrade = false;
        break;
    case TCriterioPesquisa::Telefone: {
        // Compared by equality in display format, so a stored phone is found only if it is written
        // the same way.
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        if (cliente) {
            p.sql += QStringLiteral(" and (VCL.FONE_COMER = ? or VCL.FONE_FAX = ? or VCL.FONE_CELUL = ?)");
            p.valores << fone << fone << fone;
        } else {
            p.sql += QStringLiteral(" and (FONE_COMER = ?)");
            p.valores << fone;
        }
        break;
    }
    case TCriterioPesquisa::CNPJ:
    case TCriterioPesquisa::CPF: {
        // The delivery select renames CPF_CNPJ to CNPJ, but a where clause cannot use a select
        // alias, so the real column is named here.
        const QString coluna = cliente ? (p.criterio == TCriterioPesquisa::CNPJ ? QStringLiteral("VCL.CNPJ")
                                                                                : QStringLiteral("VCL.CPF"))
                               : painel == TPainelPesquisa::Entrega ? QStringLiteral("CPF_CNPJ")
                                                                    : QStringLiteral("CNPJ");
        p.sql += QStringLiteral(" and (%1 = ?)").arg(coluna);
        p.valores << shared::MascaraCnpjCpf(digitos);
        break;
    }
    // Blank text has already returned, so what arrives here is a name.
    default:
        p.criterio = TCriterioPesquisa::Nome;
        CondicaoNome(p, colunaNome, texto, opcoes.modo);
        break;
    }
    p.sql += QStringLiteral(" order by %1").arg(colunaNome);
    return p;
}

TPesquisaPainel MontaLigacaoPainel(TPainelPesquisa painel, const QString &texto)
{
    // Here the text is searched as one piece: "ana silva" must appear in that order, unlike the
    // word-by-word search above. Blank text gives the whole list, still ordered.
    TPesquisaPainel p;
    p.criterio = TCriterioPesquisa::Nome;
    p.textoEdit = texto.trimmed();
    QString coluna;
    switch (painel) {
    case TPainelPesquisa::Cliente:
        p.sql = CabecaCliente();
        coluna = QStringLiteral("VCL.NOME");
        break;
    case TPainelPesquisa::Retirada:
        p.sql = CabecaRetirada();
        coluna = QStringLiteral("NOME");
        break;
    case TPainelPesquisa::Entrega:
        p.sql = CabecaEntrega();
        coluna = QStringLiteral("NOME");
        break;
    case TPainelPesquisa::Natureza:
        // Exit natures, without the join or filter on stock movement.
        p.sql = CabecaNatureza(false);
        coluna = QStringLiteral("TNO.DESCRICAO");
        break;
    }
    if (!p.textoEdit.isEmpty()) {
        p.sql += QStringLiteral(" and %1 containing ?").arg(Comparavel(coluna));
        p.valores << p.textoEdit.toUpper();
    }
    p.sql += QStringLiteral(" order by %1").arg(coluna);
    return p;
}

bool CorrespondePesquisa(const QString &textoDigitado, const TLinhaPesquisada &linha)
{
    const QString texto = textoDigitado.trimmed();
    if (texto.isEmpty())
        return false;
    // The name ignores case, while the id must be the same text: "007" does not match "7".
    if (texto.compare(linha.nome.trimmed(), Qt::CaseInsensitive) == 0 || texto == linha.id.trimmed())
        return true;
    for (const QString &f : linha.telefones)
        if (!f.trimmed().isEmpty() && texto == f.trimmed())
            return true;
    // Documents are compared in masked form, so bare digits match a document stored with
    // punctuation. Text without digits cannot be a document and ends the check.
    const QString digitos = shared::ApenasNumeros(texto);
    if (digitos.isEmpty())
        return false;
    const QString mascarado = shared::MascaraCnpjCpf(digitos);
    for (const QString &d : linha.documentos)
        if (!d.trimmed().isEmpty() && mascarado == d.trimmed())
            return true;
    return false;
}

} // namespace tavil::backoffice::sale_form
