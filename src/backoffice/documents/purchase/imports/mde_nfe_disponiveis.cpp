/*
 * Lists the supplier documents that can still become a purchase and handles their files and
 * "import now" marks. The database supplies the candidates, but a document counts only if its file
 * is found through ArquivoNotaMDe, which the deletion uses too. ConfirmaImportarAgoraMDe works on
 * the list loaded earlier and returns a position in it, so the caller must not reorder that list
 * in between.
 */
#include "backoffice/documents/purchase/imports/mde_nfe_disponiveis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/issuing/mde_consulta.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/desktop/launching.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

std::vector<TNotaMDeDisponivel> CarregaNotasMDe(platform::db::Connection &conexao)
{
    std::vector<TNotaMDeDisponivel> notas;
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select distinct M.ID_NFE, M.NOME, M.EMISSAO, M.VALOR, M.IMPORTAR_AGORA "
                           "from TB_NFE_MDE M where not exists (select 1 from TB_NFCOMPRA C where "
                           "C.NFE_ORIGEM = M.ID_NFE and C.STATUS in ('E', 'I', 'X'))"),
            &t);
    q.open();
    for (; !q.eof(); q.next()) {
        TNotaMDeDisponivel n;
        n.ID_NFE = q.field(0).asString().trimmed();
        // The query cannot see the disk, so rows without a file are dropped here, before the other
        // columns are read.
        if (ArquivoNotaMDe(n.ID_NFE).isEmpty())
            continue;
        n.NOME = q.field(1).asString();
        n.EMISSAO = q.field(2).isNull() ? QDate() : q.field(2).asDate();
        n.VALOR = q.field(3).isNull() ? 0 : q.field(3).asDouble();
        n.IMPORTAR_AGORA = q.field(4).isNull() ? 0 : q.field(4).asInteger();
        notas.push_back(n);
    }
    return notas;
}

QString ArquivoNotaMDe(const QString &chave)
{
    return fiscal::ArquivoXMLDistribuicao(chave);
}

// False has two meanings: there was no file to delete, or the file is still there after the
// attempt.
bool ExcluiArquivoNotaMDe(const QString &chave)
{
    const QString arquivo = ArquivoNotaMDe(chave);
    if (arquivo.isEmpty())
        return false;
    QFile::remove(arquivo);
    return !QFileInfo::exists(arquivo);
}

int ConfirmaImportarAgoraMDe(platform::db::Connection &conexao, const std::vector<TNotaMDeDisponivel> &notas)
{
    for (size_t i = 0; i < notas.size(); ++i) {
        if (notas[i].IMPORTAR_AGORA != 1)
            continue;
        Transaction t(conexao);
        // Clears the marks in the whole table, not just this document's. With marks 0, 1, 1 in the
        // list the result is 1 and the third document loses its mark as well. If no listed
        // document is marked, the table is not touched.
        Query(conexao, QStringLiteral("update TB_NFE_MDE set IMPORTAR_AGORA = 0 where IMPORTAR_AGORA = 1"),
              &t)
            .execute();
        t.commit();
        return int(i);
    }
    return -1;
}

QString ProgramaFiscorManifestacao()
{
    const QString fiscor = platform::installedFile(QStringLiteral("fiscor"));
    const QString atualizada = shared::CopiaAtualizadaPrograma(fiscor);
    if (QFileInfo::exists(atualizada) && shared::CopiaAtualizadaConfiavel(atualizada))
        return atualizada;
    const QFileInfo f(fiscor);
    return f.isFile() && f.isExecutable() ? fiscor : QString();
}

} // namespace tavil::backoffice
