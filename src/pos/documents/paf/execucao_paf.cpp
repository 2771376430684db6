#include "pos/documents/paf/execucao_paf.h"

#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include <QDir>

namespace tavil::pos {

void ExecutaControleDAV(platform::db::Connection &conexao, const QDate &dtIni, const QDate &dtFim,
                        const platform::CertificadoA1 &certificado, const QString &espacoNomes,
                        const QString &pastaPrograma, const QDateTime &momento,
                        const std::function<void(const QString &)> &aguarde)
{
    TGeraRegistroPAFNFCe gerador(conexao);
    gerador.Aguarde = aguarde;
    gerador.dtIni = dtIni;
    gerador.dtFim = dtFim;
    gerador.ConfiguraComponente();
    gerador.GeraV1();
    gerador.GeraV2();
    gerador.GeraV3();
    const QDir cfe(QDir(pastaPrograma).filePath(QStringLiteral("CFE")));
    gerador.SalvaArquivoV(QStringLiteral("VI"), cfe.filePath(QStringLiteral("ControleDAV.txt")),
                          cfe.filePath(QStringLiteral("ControleDAV.xml")), certificado, espacoNomes, momento);
}

} // namespace tavil::pos
