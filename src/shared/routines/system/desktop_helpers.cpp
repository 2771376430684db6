/*
 * Gathers small desktop services that end in the launcher, in a message to the user or in plain
 * data. AbreAjuda, ChamaAtualizador and AbreURL settle what to open from their arguments and the
 * settings, then hand it to the launching routines. ChamaAtualizador communicates with the update
 * client through update.ini, which must be complete before the client starts. The panel widths and
 * the reseller data are computed without the launcher.
 */
#include "shared/routines/system/desktop_helpers.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/system_info.h"

namespace tavil::shared {

namespace {

// Reads tavil.ini directly, without the shipped values that LeConfiguracaoInstalacao would add;
// the callers supply their own defaults for an empty result.
QString configuracao(const QString &chave)
{
    platform::IniFile ini(platform::programFolder() + QStringLiteral("/tavil.ini"));
    return ini.ReadString(QStringLiteral("CONFIG"), chave).trimmed();
}

} // namespace

QList<int> LargurasProporcionaisPaineis(const QList<int> &larguras, int larguraBarra)
{
    qint64 soma = 0;
    for (int l : larguras)
        soma += l;
    // A zero sum would divide by zero below. More than 255 panels are also returned unchanged.
    if (larguras.isEmpty() || larguras.size() > 255 || soma == 0)
        return larguras;
    QList<int> novas;
    // Widths 100, 200, 100 on a bar of 800 become 200, 400, 200. Panels are rounded separately, so
    // the total can miss the bar: 1 and 1 on a bar of 5 are 2.5 each and both give 2.
    for (int l : larguras)
        novas.append(int(std::nearbyint(larguraBarra * (l * 100.0 / double(soma)) / 100.0)));
    return novas;
}

bool AbreAjuda(const QString &topico, const QString &arquivoAjuda)
{
    QString base = arquivoAjuda.trimmed();
    if (base.isEmpty())
        base = configuracao(QStringLiteral("ENDERECO_AJUDA"));
    if (base.isEmpty())
        base = platform::programFolder() + QStringLiteral("/ajuda");
    // The topic is joined with one slash of its own, so "ajuda//" and "ajuda" lead to the same
    // page.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return lancadorDesktop().abreComAplicativo(topico.isEmpty() ? base : base + QLatin1Char('/') + topico);
}

QString ProgramaAtualizador()
{
    const QString nome = configuracao(QStringLiteral("PROGRAMA_ATUALIZADOR"));
    return nome.isEmpty() ? QStringLiteral("TavilAtualizador") : nome;
}

void ChamaAtualizador(const QString &pasta, const QString &arquivo, const QString &buildBase,
                      const QString &buildExe, const QString &uf, const QString &conecta,
                      bool manterMaximizado)
{
    const QString programa = QDir(pasta).filePath(ProgramaAtualizador());
    // Leaves before update.ini is touched, so a running client keeps the file it was started with.
    if (ProcessoEmExecucao(programa, true))
        return;
    const QString arquivoIni = pasta + QStringLiteral("/update.ini");
    const QString secao = QStringLiteral("PARAMETROS");
    // The old file is removed first so that no key of an earlier hand-off survives; if it cannot
    // be removed, nothing is written.
    bool gravou = !QFile::exists(arquivoIni) || QFile::remove(arquivoIni);
    if (gravou) {
        platform::IniFile ini(arquivoIni, platform::IniFile::Mode::Batch);
        // The chain stops at the first write that fails, and UpdateFile must also succeed before
        // the client may start.
        gravou = ini.WriteString(secao, QStringLiteral("UF"), uf) &&
                 ini.WriteString(secao, QStringLiteral("BUILD_BASE"), buildBase) &&
                 ini.WriteString(secao, QStringLiteral("BUILD_EXE"), buildExe) &&
                 ini.WriteString(secao, QStringLiteral("ARQUIVO"), arquivo) &&
                 ini.WriteString(secao, QStringLiteral("CONECTA"), conecta) &&
                 ini.WriteString(secao, QStringLiteral("MANTERMAXIMIZADO"),
                                 manterMaximizado ? QStringLiteral("S") : QStringLiteral("N")) &&
                 ini.UpdateFile();
    }
    if (!gravou) {
        MostraMensagem(QStringLiteral("Não foi possível gravar no arquivo ") + arquivoIni,
                       MessageKind::Information);
        return;
    }
    AbreArquivo(programa);
}

bool ValidaURL(const QString &endereco)
{
    return !EnderecoNavegavel(endereco).isEmpty();
}

int AbreURL(const QString &endereco, bool valida)
{
    QString url = endereco.trimmed();
    // An empty address is replaced before validation, so the configured site goes through the same
    // check as a given address.
    if (url.isEmpty())
        url = LeConfiguracaoSistema().siteFabricante;
    if (url.isEmpty())
        return AbreNavegador(url); // reports that there is nothing to open
    if (valida && !ValidaURL(url)) {
        MostraMensagem(QStringLiteral("Endereço de internet inválido (URL) "), MessageKind::Information);
        // 0 lies below the success range of above 32, so callers can test both outcomes the same
        // way.
        return 0;
    }
    return AbreNavegador(url);
}

void LeDadosRevenda(TDadosRevenda &dados)
{
    QFile arquivo(QDir::current().filePath(QStringLiteral("DadosParceiro.txt")));
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // value() gives an empty text for a line that does not exist, so a file with one line ends at
    // the empty JSON test below.
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    const QString tipo = linhas.value(0).trimmed();
    const QString json = linhas.value(1).trimmed();
    // The kind word OUTRO or a missing second line keeps the caller's data, like a missing file.
    if (tipo == QStringLiteral("OUTRO") || json.isEmpty())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    // From here on the old data is gone: a second line that is not a JSON object leaves all fields
    // empty, not as they were.
    dados = TDadosRevenda();
    if (!doc.isObject())
        return;
    const QJsonObject o = doc.object();
    // Going through QVariant also turns a number into text, so a telefone written without quotes
    // is still read; a missing key gives an empty text.
    auto texto = [&o](const char *chave) { return o.value(QLatin1String(chave)).toVariant().toString(); };
    // Quotes are removed before the cut, so they do not use up any of the 44 characters.
    dados.Revenda = texto("nome").remove(QLatin1Char('"')).left(44);
    const QString classificacao = texto("classificacao");
    // A classificacao of "Ouro" gives "Parceiro Ouro"; without one the bare word remains.
    dados.Parceiro =
        classificacao.isEmpty() ? QStringLiteral("Parceiro") : QStringLiteral("Parceiro ") + classificacao;
    dados.Email = texto("email");
    dados.Fone = texto("telefone");
}

} // namespace tavil::shared
