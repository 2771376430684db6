/*
 * Drives one generator object through each command: set the period, configure the component, fill
 * the registers, then write the text file and its signed XML under CFE. The generator lives for a
 * single run, so the registers of one run do not mix with those of another. Errors are not caught
 * here, so a failing step skips the ones after it.
 */
#include "pos/documents/paf/execucao_paf.h"

#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include "fiscal/paf/menu_fiscal_xml.h"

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

fiscal::paf::TResultadoArquivoPAF ExecutaRegistrosPAF(platform::db::Connection &conexao,
                                                      const TPedidoRegistroPAF &pedido,
                                                      const platform::CertificadoA1 &certificado,
                                                      const QString &espacoNomes, const QString &pastaPrograma,
                                                      const QDateTime &momento,
                                                      const std::function<void(const QString &)> &aguarde)
{
    TGeraRegistroPAFNFCe gerador(conexao);
    gerador.Aguarde = aguarde;
    gerador.dtIni = pedido.dtIni;
    gerador.dtFim = pedido.dtFim;
    // E2 dates the stock with this day, so it follows the run's moment and not the clock.
    gerador.Hoje = momento.date();
    gerador.ConfiguraComponente();
    // GeraU1 comes first because it stores the emitter's CNPJ that later registers repeat.
    gerador.GeraU1();
    gerador.GeraA2();
    gerador.GeraP2();
    gerador.GeraE2(pedido.produtosEstoque);
    gerador.GeraD();
    // Set before GeraS, whose S3 items use them; zero or a negative count becomes 2.
    gerador.ilCasasQtd = pedido.casasQtd > 0 ? pedido.casasQtd : 2;
    gerador.ilCasasValor = pedido.casasValor > 0 ? pedido.casasValor : 2;
    gerador.GeraS();
    gerador.GeraJ();
    const QDir cfe(QDir(pastaPrograma).filePath(QStringLiteral("CFE")));
    auto resultado = gerador.SalvaArquivo(cfe.path());
    if (aguarde)
        aguarde(QStringLiteral("Assinando o arquivo"));
    // The XML is made from the result of the text file, so it comes after SalvaArquivo.
    fiscal::paf::GravaXML(QStringLiteral("II"), cfe.filePath(QStringLiteral("RegistrosPAFNFCe.xml")),
                          resultado.Arquivo, certificado, espacoNomes, momento);
    return resultado;
}

} // namespace tavil::pos
