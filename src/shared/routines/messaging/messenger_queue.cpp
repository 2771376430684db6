#include "shared/routines/messaging/messenger_queue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Query;
using platform::db::Transaction;

QString CopiaParaPastaMessenger(const QString &pasta, const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName(); // the name only: nothing lands outside the folder
    if (nome.isEmpty())
        return QString();
    const QString destino = QDir(pasta).filePath(nome);
    if (QFileInfo(destino).absoluteFilePath() == QFileInfo(caminho).absoluteFilePath())
        return QFileInfo::exists(destino) ? destino : QString();
    const bool copiado = QFileInfo(caminho).isFile() &&
                         (!QFileInfo::exists(destino) || QFile::remove(destino)) &&
                         QFile::copy(caminho, destino);
    return copiado ? destino : QString();
}

bool EnfileiraLoteWhatsApp(platform::db::Connection &conexao, const QString &numeroOrigem,
                           const QList<TMensagemFila> &mensagens, int idFuncionario, QString *erro)
{
    const auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    const QString origem = FormataNumeroWhatsApp(numeroOrigem, QStringLiteral("+55")).trimmed();
    QList<QString> arquivos;
    QString pasta;
    for (const TMensagemFila &m : mensagens) {
        if (m.caminhoArquivo.isEmpty()) {
            arquivos << QString();
            continue;
        }
        if (pasta.isEmpty()) {
            pasta = LeParametro(conexao, kParamMessengerPasta).trimmed();
            if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
                return falha(
                    QStringLiteral("O diretório padrão para arquivos do WhatsApp não está configurado "
                                   "ou não existe! Verifique!"));
        }
        const QString naPasta = CopiaParaPastaMessenger(pasta, m.caminhoArquivo);
        if (naPasta.isEmpty())
            return falha(
                QStringLiteral("Não foi possível salvar o arquivo no diretório padrão para arquivos do "
                               "WhatsApp. Verifique!"));
        arquivos << naPasta;
    }
    Transaction transacao(conexao);
    try {
        Query insert(
            conexao,
            QStringLiteral("insert into TB_MENSAGENS_MESSENGER (NUMERO_ORIGEM, NUMERO_DESTINO, MENSAGEM, "
                           "ID_FUNCIONARIO, STATUS, CAMINHO_ARQUIVO) values (:ORIGEM, :DESTINO, :MENSAGEM, "
                           ":FUNCIONARIO, 'PENDENTE', :ARQUIVO)"),
            &transacao);
        for (qsizetype i = 0; i < mensagens.size(); ++i) {
            insert.param(QStringLiteral("ORIGEM")).setString(origem);
            insert.param(QStringLiteral("DESTINO"))
                .setString(FormataNumeroWhatsApp(mensagens.at(i).numeroDestino, QString()).trimmed());
            insert.param(QStringLiteral("MENSAGEM")).setTextBlob(mensagens.at(i).mensagem);
            insert.param(QStringLiteral("FUNCIONARIO")).setInteger(idFuncionario);
            if (arquivos.at(i).isEmpty())
                insert.param(QStringLiteral("ARQUIVO")).setNull();
            else
                insert.param(QStringLiteral("ARQUIVO")).setString(arquivos.at(i));
            insert.execute();
        }
        transacao.commit();
    } catch (const platform::db::DbError &e) {
        if (transacao.isActive())
            transacao.rollback();
        return falha(e.message());
    }
    return true;
}

bool AparelhoAtivo(platform::db::Connection &conexao, const QString &numeroOrigemFormatado)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_APARELHO_STATUS where NUMERO = :NUMERO and "
                                    "DT_ULTIMO_ACESSO > dateadd(-10 minute to current_timestamp)"));
    q.param(QStringLiteral("NUMERO")).setString(numeroOrigemFormatado);
    q.open();
    return q.field(0).asInteger() > 0;
}

QList<TLinhaHistorico> CarregaHistoricoMensagens(platform::db::Connection &conexao,
                                                 const TFiltroHistorico &filtro)
{
    QString sql = QStringLiteral(
        "select m.ID_MENSAGEM, m.NUMERO_ORIGEM, m.NUMERO_DESTINO, m.CREATED_AT, m.UPDATED_AT, m.STATUS, "
        "f.NOME, "
        "m.MENSAGEM, m.ERRO from TB_MENSAGENS_MESSENGER m left join TB_FUNCIONARIO f on f.ID_FUNCIONARIO = "
        "m.ID_FUNCIONARIO where m.CREATED_AT between :INICIO and :FIM");
    if (!filtro.status.isEmpty())
        sql += QStringLiteral(" and m.STATUS = :STATUS");
    const QString origem = filtro.origem.trimmed().toUpper();
    const QString destino = filtro.destino.trimmed().toUpper();
    const QString mensagem = filtro.mensagem.trimmed().toUpper();
    if (!origem.isEmpty())
        sql += QStringLiteral(" and upper(m.NUMERO_ORIGEM) containing :ORIGEM");
    if (!destino.isEmpty())
        sql += QStringLiteral(" and upper(m.NUMERO_DESTINO) containing :DESTINO");
    if (!mensagem.isEmpty())
        sql += QStringLiteral(" and upper(m.MENSAGEM) containing :MENSAGEM");
    sql += QStringLiteral(" order by m.CREATED_AT desc, m.ID_MENSAGEM desc");
    Query q(conexao, sql);
    q.param(QStringLiteral("INICIO")).setDateTime(QDateTime(filtro.inicio, QTime(0, 0, 0)));
    q.param(QStringLiteral("FIM")).setDateTime(QDateTime(filtro.fim, QTime(23, 59, 59, 999)));
    if (!filtro.status.isEmpty())
        q.param(QStringLiteral("STATUS")).setString(filtro.status);
    if (!origem.isEmpty())
        q.param(QStringLiteral("ORIGEM")).setString(origem);
    if (!destino.isEmpty())
        q.param(QStringLiteral("DESTINO")).setString(destino);
    if (!mensagem.isEmpty())
        q.param(QStringLiteral("MENSAGEM")).setString(mensagem);
    QList<TLinhaHistorico> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                       q.field(3).asDateTime(), q.field(4).asDateTime(), q.field(5).asString(),
                       q.field(6).asString(), q.field(7).asString(), q.field(8).asString()});
    return linhas;
}

TResultadoStatus AlteraStatusMensagens(platform::db::Connection &conexao,
                                       const QList<TLinhaHistorico> &listadas, const QString &novoStatus,
                                       qint16 idFuncionario, const QString &build)
{
    TResultadoStatus r;
    Transaction transacao(conexao);
    try {
        Query update(conexao,
                     QStringLiteral("update TB_MENSAGENS_MESSENGER set STATUS = :NOVO, UPDATED_AT = "
                                    "current_timestamp where ID_MENSAGEM = :ID and STATUS = :LISTADO"),
                     &transacao);
        for (const TLinhaHistorico &l : listadas) {
            if (l.status == kMsgProcessado) {
                ++r.ignoradas;
                continue;
            }
            update.param(QStringLiteral("NOVO")).setString(novoStatus);
            update.param(QStringLiteral("ID")).setInteger(l.id);
            update.param(QStringLiteral("LISTADO")).setString(l.status);
            update.execute();
            if (update.rowsAffected() == 1)
                ++r.alteradas;
            else
                ++r.ignoradas;
        }
        transacao.commit();
    } catch (const platform::db::DbError &e) {
        if (transacao.isActive())
            transacao.rollback();
        r.erro = e.message();
        r.alteradas = 0;
        return r;
    }
    r.ok = true;
    GravaAuditoria(conexao,
                   QStringLiteral("Alterado STATUS das mensagens para %1. Quantidade: %2")
                       .arg(novoStatus)
                       .arg(r.alteradas),
                   build, 11, idFuncionario);
    return r;
}

TConfigMessenger LeConfigMessenger(platform::db::Connection &conexao)
{
    return {LeParametro(conexao, kParamMessengerPasta),
            LeParametro(conexao, kParamMessengerUtiliza).trimmed() == QLatin1String("S"),
            LeParametro(conexao, kParamMessengerNumero)};
}

bool GravaPastaMessenger(platform::db::Connection &conexao, const QString &pasta)
{
    return GravaParametroFuncionario(conexao, kParamMessengerPasta, pasta,
                                     QStringLiteral("Diretório dos arquivos para envio pelo messenger"), 0);
}

bool GravaUtilizaMessenger(platform::db::Connection &conexao, bool utiliza)
{
    return GravaParametroFuncionario(conexao, kParamMessengerUtiliza,
                                     utiliza ? QStringLiteral("S") : QStringLiteral("N"),
                                     QStringLiteral("Envio automático de mensagens pelo WhatsApp"), 0);
}

bool GravaNumeroPadraoMessenger(platform::db::Connection &conexao, const QString &numero)
{
    const QString formatado = ApenasNumeros(numero).isEmpty() ? QString() : FormataTelefoneExibicao(numero);
    return GravaParametroFuncionario(conexao, kParamMessengerNumero, formatado,
                                     QStringLiteral("Número padrão para WhatsApp"), 0);
}

bool NumeroCelularValido(const QString &numero)
{
    const qsizetype n = ApenasNumeros(numero).size();
    return n == 10 || n == 11;
}

} // namespace tavil::shared
