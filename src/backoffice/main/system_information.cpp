/*
 * Builds the label and value pairs that describe the installation, in the order they are appended.
 * Database facts come from one query and from parameters, the rest from the shared routines, Qt
 * and the screen size passed in. Conversion rows appear only for databases that carry the matching
 * parameters.
 */
#include "backoffice/main/system_information.h"

#include <QSysInfo>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/server_dates/server_dates.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/system_info.h"

namespace tavil::backoffice {

QString ArquiteturaProcessador()
{
    const QString cpu = QSysInfo::currentCpuArchitecture();
    if (cpu.isEmpty())
        return shared::DescricaoArquitetura(-1);
    // The test for "64" comes before the list of 32-bit names and covers the whole family:
    // "x86_64", "arm64" and "power64" give code 1. The list is then compared by exact name, so
    // "arm" gives 0, and a name in neither group gives -1, as an empty one does.
    if (cpu.contains(QLatin1String("64")))
        return shared::DescricaoArquitetura(1);
    static const QStringList trintaEDois{QStringLiteral("i386"), QStringLiteral("arm"),
                                         QStringLiteral("mips"), QStringLiteral("power")};
    return shared::DescricaoArquitetura(trintaEDois.contains(cpu) ? 0 : -1);
}

QList<LinhaInformacao> LinhasInformacaoSistema(platform::db::Connection &conexao, const QSize &tela)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') as SGDB_VERSAO, "
                                         "SUP.BUILD_BD, SUP.TAVIL from RDB$SUP SUP "
                                         "left join V_EMITENTE VEM on 1 = 1"));
    q.open();
    // Without a row the three values stay empty, but their lines are still listed. They are copied
    // out before the query is closed.
    const QString versaoBanco = q.eof() ? QString() : q.field(QStringLiteral("SGDB_VERSAO")).asString();
    const QString build = q.eof() ? QString() : q.field(QStringLiteral("BUILD_BD")).asString().trimmed();
    const QString tavil = q.eof() ? QString() : q.field(QStringLiteral("TAVIL")).asString().trimmed();
    q.close();

    QList<LinhaInformacao> linhas;
    linhas << LinhaInformacao(QStringLiteral("Ano"), QStringLiteral("2021"))
           << LinhaInformacao(QStringLiteral("Versão do executável"), tavil)
           << LinhaInformacao(QStringLiteral("Caminho do executável"), shared::PastaSistema(false, true))
           << LinhaInformacao(QStringLiteral("Versão Firebird"), versaoBanco)
           << LinhaInformacao(QStringLiteral("Data/hora do servidor"),
                              shared::FormataDataHoraBanco(conexao, platform::TDateTime()))
           << LinhaInformacao(QStringLiteral("Caminho banco de dados"), conexao.params().database)
           << LinhaInformacao(QStringLiteral("Versão do banco de dados"), build);
    // An empty parameter means there is no conversion date to show, so the line is left out rather
    // than shown blank.
    const QString conversao = shared::LeParametro(conexao, QStringLiteral("DT_CONVERSAO"));
    if (!conversao.isEmpty())
        linhas << LinhaInformacao(QStringLiteral("Data da conversão do banco de dados"), conversao);
    const struct
    {
        const char *parametro;
        const char *texto;
    } convertidos[] = {{"ID_ULTIMO_CUPOM_CONV", "Cupons fiscais convertidos"},
                       {"ID_ULTIMA_NFCOMPRA_CONV", "Notas fiscais de compra convertidas"},
                       {"ID_ULTIMA_NFVENDA_CONV", "Notas fiscais de venda convertidas"}};
    // The parameters hold the last converted number, but only their presence matters here: any
    // non-empty value gives "Sim", and an empty one drops the line.
    for (const auto &c : convertidos)
        if (!shared::LeParametro(conexao, QString::fromLatin1(c.parametro)).isEmpty())
            linhas << LinhaInformacao(QString::fromUtf8(c.texto), QStringLiteral("Sim"));
    linhas << LinhaInformacao(QStringLiteral("Versão do sistema operacional"),
                              shared::DescricaoSistemaOperacional())
           << LinhaInformacao(QStringLiteral("Arquitetura"), ArquiteturaProcessador())
           << LinhaInformacao(QStringLiteral("Resolução de vídeo"),
                              QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()));
    return linhas;
}

} // namespace tavil::backoffice
