/*
 * Describes the operating system, the machine and its running processes as numbers and display
 * texts. NumeroVersaoWindows and NomeVersaoWindows share one numbering from 1 to 12, with 0 for
 * not recognised, and the other descriptions come from QSysInfo. The network name and address come
 * from the system's host calls, and give an empty text when those fail.
 */
#include "shared/routines/system/system_info.h"

#include <netdb.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QCoreApplication>
#include <QSysInfo>

#include "shared/routines/system/process_list.h"

namespace tavil::shared {

// Platform 1 is the Windows 95 family, told apart by the minor number alone; platform 2 is the NT
// family. For example, 2, 6, 1 gives 10, which NomeVersaoWindows shows as "WinSeven". Numbers 4
// and 5 of the name table are not produced here.
int NumeroVersaoWindows(int plataforma, int maior, int menor, const QString &descricao)
{
    if (plataforma == 1) {
        switch (menor) {
        case 0:
            return 1;
        case 10:
            return 2;
        case 90:
            return 3;
        default:
            return 0;
        }
    }
    if (plataforma != 2)
        return 0;
    if (maior == 5)
        return menor == 0 ? 6 : menor == 1 ? 7 : menor == 2 ? 9 : 0;
    if (maior == 6)
        return menor == 0 ? 8 : menor == 1 ? 10 : menor == 2 ? 11 : 0;
    // Major version 10 alone is not enough: a description without "Windows 10", in any letter
    // case, gives 0.
    if (maior == 10 && descricao.toUpper().contains(QStringLiteral("WINDOWS 10")))
        return 12;
    return 0;
}

int VersaoWindows()
{
    return 0;
}

QString NomeVersaoWindows(int versao)
{
    static const char *const nomes[] = {"Win95", "Win98",    "WinME",   "WinNT351", "WinNT40", "Win2k",
                                        "WinXP", "WinVista", "Win2003", "WinSeven", "Win8",    "Win10"};
    // The limit 12 is the length of the table above and must change together with it.
    if (versao < 1 || versao > 12)
        return QStringLiteral("Unknow");
    return QString::fromLatin1(nomes[versao - 1]);
}

QString NomeSistemaOperacional()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" - ") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion();
}

QString DescricaoWindows()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" - ") + QSysInfo::productVersion() +
           QStringLiteral(" - ") + QSysInfo::kernelVersion();
}

QString DescricaoSistemaOperacional()
{
    return QSysInfo::prettyProductName() + QStringLiteral("(versão ") + QSysInfo::productVersion() +
           QLatin1Char(')');
}

QString DescricaoArquitetura(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("32-bit");
    case 1:
        return QStringLiteral("64-bit");
    default:
        return QStringLiteral("Desconhecida");
    }
}

QString IPLocal()
{
    char nome[256] = {};
    // One byte less than the buffer is offered, so the text stays zero-terminated even when the
    // name is cut.
    if (gethostname(nome, sizeof nome - 1) != 0)
        return {};
    addrinfo dica{};
    dica.ai_family = AF_INET;
    addrinfo *lista = nullptr;
    // The answer is what the resolver holds for this host's own name, which can be a loopback
    // address.
    if (getaddrinfo(nome, nullptr, &dica, &lista) != 0 || !lista)
        return {};
    QString endereco;
    for (addrinfo *a = lista; a && endereco.isEmpty(); a = a->ai_next) {
        if (a->ai_family != AF_INET)
            continue;
        const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
        // After ntohl the first number of the address is in the top eight bits on every machine,
        // so the shifts below read it from left to right.
        const quint32 ip = ntohl(in->sin_addr.s_addr);
        endereco = QStringLiteral("%1.%2.%3.%4")
                       .arg(ip >> 24)
                       .arg((ip >> 16) & 255)
                       .arg((ip >> 8) & 255)
                       .arg(ip & 255);
    }
    freeaddrinfo(lista);
    return endereco;
}

QString NomeComputador()
{
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0)
        return {};
    // Names that differ only after the 31st character come out the same.
    return QString::fromLocal8Bit(nome).left(31);
}

bool ProcessoEmExecucao(const QString &executavel, bool ignorarEsteProcesso)
{
    const qint64 proprio = qint64(getpid());
    for (const detail::ProcessoAtivo &p : detail::ProcessosAtivos()) {
        // Without this a program that looks for another instance of itself would find its own
        // process.
        if (ignorarEsteProcesso && p.pid == proprio)
            continue;
        if (detail::ExecutavelConfere(p, executavel, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace tavil::shared
