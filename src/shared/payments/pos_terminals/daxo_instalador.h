#pragma once

#include <functional>

#include <QString>

// The download of the POS-terminal server's installer (a Windows program for the machine that runs the
// server): fetched over verified HTTPS from the installer service whose host is an installation setting,
// redirects followed, and written to its file only when it arrived whole. It is never run here.
namespace tavil::shared::pos {

// Section [DAXO] of tavil.ini (else the shipped values of config/padrao.ini).
struct TConfigInstaladorDaxo
{
    QString host;     // INSTALADOR_HOST: the installer service's host (with ":port" when not 443)
    QString caBundle; // CA_BUNDLE: authorities to trust instead of the system's (PEM)
};
TConfigInstaladorDaxo ConfigInstaladorDaxo();

// "https://" host "/Prod/?channel=latest&path=uploads/daxo&exe=exe-server&os=win32".
QString URL_InstaladorDaxo(const QString &host);

// "Instalador_Daxo.exe": the file's name in the program's folder.
QString NomeInstaladorDaxo();

// "Baixando o instalador do Daxo (1,500 KBs | 50,00%)": the bytes in KBs below 1024 KB, in MBs below
// 1024 MB, else in GBs; the share of the announced size.
QString TextoProgressoDownload(qint64 recebidos, qint64 total);

// What the download tells its caller while it runs.
struct TProgressoDownload
{
    std::function<void(qint64 total)> inicio;        // the announced size is known (once)
    std::function<void(qint64 recebidos)> andamento; // bytes received so far
    std::function<void()> fim;                       // the transfer ended, well or not
};

// Downloads the installer to `destino` (an existing file is replaced only by a whole download; a failed
// one leaves no file there). Returns the failure's text, empty on success.
QString BaixaInstaladorDaxo(const TConfigInstaladorDaxo &config, const QString &destino,
                            const TProgressoDownload &progresso = {});

} // namespace tavil::shared::pos
