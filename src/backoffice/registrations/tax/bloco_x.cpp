/*
 * Builds the query for the Bloco X list, picks each row's colour, and finds and runs the sender
 * program. The path from ProgramaEnviadorBlocoX goes into EnviaBlocoX, where an empty one ends as
 * SemPrograma.
 */
#include "backoffice/registrations/tax/bloco_x.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/core/program_folder.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

QString SqlListaBlocoX()
{
    // Both halves share the column names of the first, so ID_CONTADZ holds EST.ID in 'Estoque'
    // rows; tell the keys apart by TIPO. MES_ANO must complete a date after the day: '03.2024'
    // gives 01.03.2024. Firebird sorts NULL first, so pending rows lead.
    return QStringLiteral(
        "select * from (select RZ.DT_MOVTO, ARQ.ID_CONTADZ,"
        " case when (ARQ.STATUS_ENVIO = 1) and (ARQ.ID_CONTADZ is not null) then 'Enviado com sucesso'"
        " when (ARQ.STATUS_ENVIO is null) and (ARQ.ID_CONTADZ is not null) then 'Pendente de envio'"
        " else ARQ.MENSAGEM_RETORNO end as MENSAGEM_RETORNO,"
        " ARQ.STATUS_ENVIO, ECF.FABRICACAO, cast('Redução' as varchar(10)) as TIPO"
        " from TB_REDUCAOZ RZ"
        " left join TB_PAF_FISCO_RZ ARQ on ARQ.ID_CONTADZ = RZ.ID_CONTADZ"
        " join TB_IFS ECF on ECF.ID_IFS = RZ.ID_IFS"
        " where RZ.DT_REDUZ is not null and ARQ.ID_CONTADZ is not null"
        " union all"
        " select cast('01.' || EST.MES_ANO as date) as DT_MOVTO, EST.ID,"
        " case when (EST.STATUS_ENVIO = 1) then 'Enviado com sucesso'"
        " when (EST.STATUS_ENVIO is null) then 'Pendente de envio'"
        " else EST.MENSAGEM_RETORNO end as MENSAGEM_RETORNO,"
        " EST.STATUS_ENVIO, cast('' as varchar(21)) as FABRICACAO, cast('Estoque' as varchar(10)) as TIPO"
        " from TB_PAF_FISCO_ESTOQUE EST where EST.MES_ANO is not null)"
        " order by STATUS_ENVIO, TIPO, ID_CONTADZ");
}

CorBlocoX CorLinhaBlocoX(const QString &mensagem, const QVariant &status)
{
    // Status 2 is tested before the text, so it gives red whatever the message says.
    if (status.isValid() && !status.isNull() && status.toInt() == 2)
        return CorBlocoX::Vermelho;
    if (mensagem == QStringLiteral("Enviado com sucesso"))
        return CorBlocoX::Verde;
    if (mensagem == QStringLiteral("Não Associado"))
        return CorBlocoX::Azul;
    return CorBlocoX::Preto;
}

QString ProgramaEnviadorBlocoX()
{
    const QString nome =
        shared::LeConfiguracaoInstalacao(QStringLiteral("BLOCOX"), QStringLiteral("ENVIADOR")).trimmed();
    // Without this return, filePath would yield the program folder itself as the program.
    if (nome.isEmpty())
        return QString();
    if (QFileInfo(nome).isAbsolute())
        return QDir::cleanPath(nome);
    return QDir(platform::programFolder()).filePath(nome);
}

EnvioBlocoX EnviaBlocoX(const QString &programa)
{
    if (programa.isEmpty())
        return EnvioBlocoX::SemPrograma;
    if (!shared::CopiaAtualizadaConfiavel(programa))
        return EnvioBlocoX::NaoConfiavel;
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments({QStringLiteral("S")});
    processo.setWorkingDirectory(QFileInfo(programa).absolutePath());
    processo.start();
    if (!processo.waitForStarted())
        return EnvioBlocoX::NaoIniciado;
    // No time limit: the caller blocks until the sender ends. Returning earlier would destroy the
    // QProcess, which kills a running child. The exit code is not read, so Concluido does not tell
    // whether the sending succeeded.
    processo.waitForFinished(-1);
    return EnvioBlocoX::Concluido;
}

} // namespace tavil::backoffice
