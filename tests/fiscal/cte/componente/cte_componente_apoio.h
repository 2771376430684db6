#pragma once

// Helpers of the CT-e component tests.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include "fiscal/cte/fsc_cte.h"

namespace cte_componente {

inline QString pastaSchemasCTe()
{
    return QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas/cte/PL_CTe_400")).absoluteFilePath() +
           QLatin1Char('/');
}

// Writes a services table with that INI text into `pasta` and points the component to it.
inline void usaTabela(tavil::fiscal::cte::TFscCTe &cte, const QString &pasta, const QString &texto)
{
    const QString arquivo = pasta + QStringLiteral("/FscCTeServicos.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    f.close();
    cte.Config().Arquivos.IniServicos = arquivo;
    cte.Config().WebServices.Params.clear();
    cte.CarregarParamsServicos(false);
}

// The settings of a component that talks to the stand-in: state SP, homologation, the layout version, the
// schema folder, the exchange files saved under `pastaSalvar`, the store's certificate and the stand-in's
// authority trusted.
inline void configuraParaStandIn(tavil::fiscal::cte::TFscCTe &cte, tavil::fiscal::cte::TVersaoCTe versao,
                                 const QString &pastaSalvar, const QString &pfx, const QString &senha,
                                 const QString &caFile)
{
    tavil::fiscal::cte::TConfiguracoesCTe &c = cte.Configuracoes();
    c.SetUF(QStringLiteral("SP"));
    c.Dados.WebServices.Ambiente = tavil::fiscal::TfscTipoAmbiente::taHomologacao;
    c.GeralCTe.VersaoDF = versao;
    c.Dados.Arquivos.PathSchemas = pastaSchemasCTe();
    c.Dados.Arquivos.PathSalvar = pastaSalvar;
    c.Dados.Arquivos.Salvar = true;
    c.Dados.Certificados.ArquivoPFX = pfx;
    c.Dados.Certificados.Senha = senha;
    c.WebServices.ArquivoCAs = caFile;
    c.WebServices.TimeOut = 3000;
}

// The built-in table (no override file).
inline void usaTabelaEmbutida(tavil::fiscal::cte::TFscCTe &cte, const QString &pasta)
{
    cte.Config().Arquivos.IniServicos = pasta + QStringLiteral("/nao-existe/FscCTeServicos.ini");
    cte.Config().WebServices.Params.clear();
    cte.CarregarParamsServicos(false);
}

inline QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline QByteArray leBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of the fiscal error the call raises (empty when it raises none).
template <typename F> QString erroDe(F &&f)
{
    try {
        f();
    } catch (const tavil::fiscal::EFscException &e) {
        return e.mensagem();
    }
    return {};
}

} // namespace cte_componente
