/*
 * Builds the lines of the invoice's additional information that name the imported documents,
 * reading their numbers and sellers from the database. AnotaVinculosImportacao starts from the
 * caller's text and carries the growing result from one marked document to the next, so each note
 * is checked against those added just before it. NFC-e/SAT numbers take a separate path through
 * IncluiVinculoSATNFCe, which edits the existing line instead of adding another. A lookup that
 * finds no row or a null yields an empty string, not an error.
 */
#include "backoffice/documents/sale/imports/vinculos_importacao.h"

#include "platform/db/query.h"

namespace tavil::backoffice::sale_imports {

namespace {

const QString kVinculoSATNFCe = QStringLiteral("NF vinculada ao SAT/NFC-e nº");

QString NovaLinha(const QString &texto, const QString &linha)
{
    return texto.isEmpty() ? linha : texto + QLatin1Char('\n') + linha;
}

// The first column of `sql` for the document `id` as text (empty when there is no row).
QString Le(platform::db::Connection &conexao, const QString &sql, int id)
{
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

QString IncluiVinculoSATNFCe(const QString &texto, const QString &numero)
{
    const int i = texto.indexOf(kVinculoSATNFCe);
    if (i < 0)
        return NovaLinha(texto, kVinculoSATNFCe + QLatin1Char(' ') + numero);
    // the numbers of the note: up to the end of its line
    const int fimLinha = texto.indexOf(QLatin1Char('\n'), i);
    // Without a line break after the note, the length -1 makes mid run to the end of the text.
    const QString lista =
        texto.mid(i + kVinculoSATNFCe.size(), fimLinha < 0 ? -1 : fimLinha - i - kVinculoSATNFCe.size());
    for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed() == numero)
            return texto;
    // Skips the one space that follows the label, so the new number lands in front of the old
    // ones. With "nº 12, 7" and the number 9 the line becomes "nº 9, 12, 7"; with the number 7 the
    // loop above has already returned the text unchanged.
    const int depois =
        i + kVinculoSATNFCe.size() + (texto.mid(i + kVinculoSATNFCe.size(), 1) == QLatin1String(" ") ? 1 : 0);
    QString r = texto;
    r.insert(depois, numero + QStringLiteral(", "));
    return r;
}

int ProdutoComSerialDoDAV(platform::db::Connection &conexao, int idPedido)
{
    const QString id =
        Le(conexao,
           QStringLiteral("select first 1 I.ID_IDENTIFICADOR from TB_PED_VENDA_ITEM I "
                          "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                          "join TB_ESTOQUE E on E.ID_ESTOQUE = EID.ID_ESTOQUE "
                          "where I.ID_PEDIDO = :ID and E.GRADE_SERIE = 'S' order by I.ID_ITEMPED"),
           idPedido);
    // An empty string converts to 0, which is how "no such product" reaches the caller.
    return id.toInt();
}

QString AnotaVinculosImportacao(platform::db::Connection &conexao, const QString &texto, int origem,
                                const std::vector<TDocumentoMarcado> &marcados,
                                const std::set<int> &semQuantidade)
{
    QString r = texto;
    const auto anota = [&r](const QString &nota, const QString &linha) {
        if (!r.contains(nota))
            r = NovaLinha(r, linha);
    };
    for (const TDocumentoMarcado &d : marcados) {
        // The IDs in semQuantidade are order IDs, so they are compared for these two origins only;
        // a coupon or invoice with the same number must still be named.
        if ((origem == oiDAV || origem == oiDAVOS) && semQuantidade.count(d.ID))
            continue;
        switch (origem) {
        case oiCupom: {
            const QString nota =
                QStringLiteral("NF vinculada ao CF ") +
                Le(conexao, QStringLiteral("select COO from TB_CUPOM where ID_CUPOM = :ID"), d.ID);
            anota(nota, nota + QLatin1Char(' '));
            break;
        }
        case oiNFCeSAT:
            r = IncluiVinculoSATNFCe(
                r,
                Le(conexao, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = :ID"), d.ID));
            break;
        case oiDAV: {
            // The seller is kept out of the searched text, so a DAV already noted is recognised
            // whatever seller name follows it.
            const QString nota = QStringLiteral("NF vinculada ao DAV nº ") + QString::number(d.ID);
            const QString vendedor =
                Le(conexao,
                   QStringLiteral("select F.NOME from TB_PEDIDO_VENDA P join V_FUNC_VENDEDOR F on "
                                  "F.ID_FUNCIONARIO = P.ID_VENDEDOR where P.ID_PEDIDO = :ID"),
                   d.ID);
            anota(nota, nota + QLatin1Char(' ') +
                            (vendedor.isEmpty() ? QString() : QStringLiteral(" - Vendedor: ") + vendedor));
            break;
        }
        case oiDAVOS: {
            const QString nota = QStringLiteral("NF vinculada ao DAV-OS nº ") + QString::number(d.ID);
            anota(nota, nota + QLatin1Char(' '));
            break;
        }
        case oiNFe: {
            const QString nota =
                QStringLiteral("NFe vinculada nº ") +
                Le(conexao, QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = :ID"), d.ID);
            anota(nota, nota + QLatin1Char(' '));
            break;
        }
        case oiLocacao: {
            const QString nota =
                QStringLiteral("NF vinculada a Locação/Contrato nº ") + QString::number(d.ID);
            anota(nota, nota + QLatin1Char(' '));
            break;
        }
        // The origin is the same for all the marked documents, so leaving at the first one returns
        // the caller's text untouched.
        default:
            return r;
        }
    }
    return r;
}

} // namespace tavil::backoffice::sale_imports
