/*
 * Fills block V of FscPAF with the emitter and the orders of the period, and saves both this
 * control file and the main register file. GeraV1, GeraV2 and GeraV3 only fill records in memory,
 * so they must run before SalvaArquivoV, which adds the V4 time, writes the text and then produces
 * the XML from it.
 */
#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include "fiscal/paf/menu_fiscal_xml.h"
#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

#include <QDir>

// The DAV control (block V) and the writing of the two text files.
namespace tavil::pos {

using platform::TDateTime;
using platform::db::Query;

namespace {
// The orders in this status are the DAV listed apart (V3) in the control file.
constexpr int kStatusV3 = 12;
} // namespace

void TGeraRegistroPAFNFCe::GeraV1()
{
    Query q(m_conexao, QStringLiteral("select first 1 CNPJ, INSC_ESTAD, INSC_MUNIC, NOME from TB_EMITENTE"));
    q.open();
    auto &v1 = FscPAF.PAF_V.RegistroV1;
    // Set before the row is looked for, so the state is present even when TB_EMITENTE is empty and
    // the other fields stay untouched.
    v1.UF = QStringLiteral("SC");
    if (q.eof())
        return;
    v1.CNPJ = shared::ApenasNumeros(q.field(QStringLiteral("CNPJ")).asString());
    v1.IE = q.field(QStringLiteral("INSC_ESTAD")).asString();
    v1.IM = shared::ApenasNumeros(q.field(QStringLiteral("INSC_MUNIC")).asString());
    v1.RAZAOSOCIAL = q.field(QStringLiteral("NOME")).asString();
}

// One query serves both lists; the flag turns the status condition round, so an order of the
// period goes to V2 or V3 and never to both.
void TGeraRegistroPAFNFCe::geraV(bool v3)
{
    Query q(m_conexao,
            QStringLiteral("select ID_PEDIDO, DT_PEDIDO from V_PEDIDO_VENDA where ") +
                (v3 ? QStringLiteral("ID_STATUS = :STATUS")
                    : QStringLiteral("ID_STATUS is distinct from :STATUS")) +
                QStringLiteral(" and DT_PEDIDO between :INI and :FIM order by DT_PEDIDO, ID_PEDIDO"));
    q.param(QStringLiteral("STATUS")).setInteger(kStatusV3);
    q.param(QStringLiteral("INI")).setDate(dtIni);
    q.param(QStringLiteral("FIM")).setDate(dtFim);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        aguarde(v3 ? QStringLiteral("Gerando V3") : QStringLiteral("Gerando V2"), ++n, 0);
        const TDateTime data = TDateTime::fromDate(q.field(QStringLiteral("DT_PEDIDO")).asDate());
        const qint64 dav = q.field(QStringLiteral("ID_PEDIDO")).asInt64();
        if (v3) {
            auto &r = FscPAF.PAF_V.RegistrosV3.New();
            r.DATA = data;
            r.DAV = dav;
        } else {
            auto &r = FscPAF.PAF_V.RegistrosV2.New();
            r.DATA = data;
            r.DAV = dav;
        }
    }
}

void TGeraRegistroPAFNFCe::GeraV2()
{
    geraV(false);
}

void TGeraRegistroPAFNFCe::GeraV3()
{
    geraV(true);
}

// Takes a folder and adds a fixed file name, so another run on the same folder targets the same
// path. SalvaArquivoV is given complete file paths.
fiscal::paf::TResultadoArquivoPAF TGeraRegistroPAFNFCe::SalvaArquivo(const QString &sCaminho)
{
    aguarde(QStringLiteral("Gravando o arquivo"), 0, 0);
    return FscPAF.SaveToFile_RegistrosPAF(QDir(sCaminho).filePath(QStringLiteral("RegistrosPAFNFCe.txt")));
}

fiscal::paf::TResultadoArquivoPAF
TGeraRegistroPAFNFCe::SalvaArquivoV(const QString &sTipoDoc, const QString &sCaminhoTXT,
                                    const QString &sCaminhoXML, const platform::CertificadoA1 &certificado,
                                    const QString &espacoNomes, const QDateTime &momento)
{
    // The V4 time must be in place before the text is written. The same moment goes to GravaXML
    // below, so both outputs carry one time.
    FscPAF.PAF_V.RegistroV4.DATA = TDateTime::fromDateTime(momento);
    auto resultado = FscPAF.SaveToFile_V(sCaminhoTXT);
    aguarde(QStringLiteral("Assinando o arquivo"), 0, 0);
    // The XML step works from the file named in the result of the text step, so the two calls
    // cannot change places.
    fiscal::paf::GravaXML(sTipoDoc, sCaminhoXML, resultado.Arquivo, certificado, espacoNomes, momento);
    return resultado;
}

} // namespace tavil::pos
