#include "backoffice/registrations/registry_lookups/postal_code_lookup.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/consultas/fsc_cep.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/settings/installation_secret.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice {

namespace {

bool embaralhado(const QString &valor)
{
    if (valor.isEmpty() || valor.size() % 5 != 0)
        return false;
    for (const QChar c : valor)
        if (!c.isDigit() && c != QLatin1Char('-'))
            return false;
    return platform::EmbaralhaTexto(platform::DesembaralhaTexto(valor)) == valor;
}

QString restaura(const QString &valor)
{
    return embaralhado(valor) ? platform::DesembaralhaTexto(valor) : valor;
}

} // namespace

QString ArquivoConfigPesquisaCEP()
{
    const QString pasta =
        shared::PastaLocal.isEmpty() ? platform::programFolder() + QLatin1Char('/') : shared::PastaLocal;
    return pasta + QStringLiteral("config.ini");
}

TConfigPesquisaCEP LeConfigPesquisaCEP(const QString &arquivo)
{
    TConfigPesquisaCEP c;
    if (!QFile::exists(arquivo))
        return c;
    platform::IniFile ini(arquivo);
    c.modelo = ini.ReadString(QStringLiteral("GERAL"), QStringLiteral("Modelo"), QStringLiteral("0")).toInt();
    c.chaveAcesso = shared::LeSegredoArquivoIni(arquivo, QStringLiteral("GERAL"),
                                                QStringLiteral("ChaveAcesso"), restaura);
    c.host = ini.ReadString(QStringLiteral("PROXY"), QStringLiteral("Host"));
    c.porta = ini.ReadString(QStringLiteral("PROXY"), QStringLiteral("Porta"));
    c.usuario = ini.ReadString(QStringLiteral("PROXY"), QStringLiteral("Usuario"));
    c.senha =
        shared::LeSegredoArquivoIni(arquivo, QStringLiteral("PROXY"), QStringLiteral("Senha"), restaura);
    return c;
}

bool GravaConfigPesquisaCEP(const QString &arquivo, const TConfigPesquisaCEP &c)
{
    QString chaveProtegida, senhaProtegida;
    try {
        chaveProtegida = shared::ProtegeSegredo(c.chaveAcesso.texto());
        senhaProtegida = shared::ProtegeSegredo(c.senha.texto());
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << QStringLiteral("%1 não foi gravado: %2").arg(arquivo, e.mensagem());
        return false;
    }
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    if (!QFile::exists(arquivo)) {
        QFile novo(arquivo);
        if (!novo.open(QIODevice::WriteOnly))
            return false;
        novo.close();
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::IniFile ini(arquivo, platform::IniFile::Mode::Batch);
    bool ok = ini.WriteString(QStringLiteral("GERAL"), QStringLiteral("Modelo"), QString::number(c.modelo));
    ok = ini.WriteString(QStringLiteral("GERAL"), QStringLiteral("ChaveAcesso"), chaveProtegida) && ok;
    ok = ini.WriteString(QStringLiteral("PROXY"), QStringLiteral("Host"), c.host) && ok;
    ok = ini.WriteString(QStringLiteral("PROXY"), QStringLiteral("Porta"), c.porta) && ok;
    ok = ini.WriteString(QStringLiteral("PROXY"), QStringLiteral("Usuario"), c.usuario) && ok;
    ok = ini.WriteString(QStringLiteral("PROXY"), QStringLiteral("Senha"), senhaProtegida) && ok;
    ok = ini.UpdateFile() && ok;
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}

const QStringList &ServicosCEP()
{
    static const QStringList nomes = {QStringLiteral("wsNenhum"),    QStringLiteral("wsBuscarCep"),
                                      QStringLiteral("wsCepLivre"),  QStringLiteral("wsRepublicaVirtual"),
                                      QStringLiteral("wsBases4you"), QStringLiteral("wsRNSolucoes"),
                                      QStringLiteral("wsKingHost"),  QStringLiteral("wsByJG"),
                                      QStringLiteral("wsCorreios"),  QStringLiteral("wsDevMedia"),
                                      QStringLiteral("wsViaCep"),    QStringLiteral("wsCorreiosSIGEP"),
                                      QStringLiteral("wsCepAberto"), QStringLiteral("wsWSCep"),
                                      QStringLiteral("wsOpenCep"),   QStringLiteral("wsBrasilAPI")};
    return nomes;
}

TResultadoPesquisaCEP PesquisaCEP(fiscal::TFscCEP &componente, const TConfigPesquisaCEP &c,
                                  const QString &cep)
{
    TResultadoPesquisaCEP r;
    componente.SetWebService(fiscal::TFscCEPWebService::wsViaCep);
    componente.ProxyHost = c.host;
    componente.ProxyPort = c.porta.isEmpty() ? QStringLiteral("8080") : c.porta;
    componente.ProxyUser = c.usuario;
    componente.ProxyPass = c.senha.texto();
    componente.ChaveAcesso = c.chaveAcesso.texto();
    componente.PesquisarIBGE = true;
    componente.OnAntesAbrirHTTP = [&r](const QString &url) {
        r.log.clear();
        r.logNovo = true;
        r.log << QStringLiteral("Efetuando consulta HTTP em:") << url << QString();
    };
    try {
        componente.BuscarPorCEP(cep);
        for (const auto &e : componente.Enderecos()) {
            TLinhaCEP l;
            const int branco = e.Logradouro.indexOf(QLatin1Char(' '));
            l.tipo = branco < 0 ? QString() : e.Logradouro.left(branco + 1);
            l.logradouro = (branco < 0 ? e.Logradouro : e.Logradouro.mid(branco + 1)).left(99);
            l.numero = e.Complemento;
            l.bairro = e.Bairro;
            l.municipio = e.Municipio;
            l.uf = e.UF;
            l.ibge = e.IBGE_Municipio;
            r.linhas.push_back(l);
            r.log << l.tipo + l.logradouro + QStringLiteral(" - ") + l.bairro + QStringLiteral(" - ") +
                         l.municipio + QStringLiteral("/") + l.uf;
        }
        if (r.linhas.empty())
            r.log << QStringLiteral("Nenhum Endereço encontrado");
        r.log << QString() << QStringLiteral("Resposta HTTP:") << componente.TextoResposta();
    } catch (const std::exception &e) {
        const auto *f = dynamic_cast<const fiscal::EFscException *>(&e);
        r.log << (f ? f->mensagem() : QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace tavil::backoffice
