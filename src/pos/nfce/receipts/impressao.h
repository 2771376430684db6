#pragma once

#include <utility>
#include <vector>

#include <stdexcept>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
class ReportPage;
} // namespace tavil::platform::report
namespace tavil::fiscal {
class TNFe;
}

// The printer settings of the point of sale's printouts (receipts, voucher, slips): which CUPS queue,
// roll or A4 printer, left margin and whether the receipt goes to a payment terminal instead.
namespace tavil::pos {

// The printing keys of section NFCE of a station settings file (missing, empty or 0: the default).
struct TChavesImpressao
{
    QString Impressora;         // IMPRESSORA
    bool MiniImpressora = true; // MINIIMPRESSORA "S"
    bool Mini58mm = true;       // MINIIMPRESSORA58MM "S"
    int MargemEsquerda = 0;     // MARGEMESQUERDA (mm)
    int ViasImpressaoCfe = 1;   // VIASIMPRESSAOCFE
    int ViasPrazo = 0;          // VIASPRAZO

    static TChavesImpressao Le(const QString &arquivoIni);
};

// Roll widths and the printed width on them, in millimetres.
inline constexpr double kLarguraRolo80 = 80, kLarguraImpressa80 = 72;
inline constexpr double kLarguraRolo58 = 58, kLarguraImpressa58 = 48;

class TImpressao
{
public:
    // `pConnection` null: the main connection.
    TImpressao(platform::db::Connection *pConnection, int iMargemEsquerda, bool bMiniImpressora,
               const QString &sNomeImpressora);
    // From the keys of the station settings file (TCFeDados::sArquivoIni unless another is named).
    static TImpressao DaEstacao(platform::db::Connection *pConnection, const QString &arquivoIni = {});

    QString NomeImpressora;
    int MargemEsquerda = 0;
    bool MiniImpressora = true;
    bool Stone_ImpressaoPOS = false;
    bool DAXO_ImpressaoPOS = false;
    // The roll's width as the station file says (read by DaEstacao; true by default).
    bool Mini58mm = true;
    platform::db::Connection *Connection = nullptr;

    // Raises ErroImpressao with "Impressora não configurada.[n]…" or "Impressora configurada não foi
    // localizada.[n]…" (the queue names compared exactly, case included).
    // `documento` names what is to be printed in the message ("a NFCe", "o comprovante").
    void VerificaImpressoraInstalada(const QString &documento = QStringLiteral("a NFCe")) const;
    // Margins and paper of Page1..Page5 of the template for this printer.
    void ConfiguraImpressaoGeral(platform::report::Report &relatorio) const;
    // The emitter's variables of the template (VariaveisEmitente), its logo (V_EMITENTE.LOGO) in the
    // picture imgLogo of the 80 mm layout or imgLogo2 of the 58 mm one, and of Page1 (80 mm) and Page2
    // (58 mm) only the roll's page shown. A logo the image loader cannot read leaves the picture empty.
    void ConfiguraEmitente(platform::report::Report &relatorio) const;

    platform::db::Connection &Conexao() const;
};

// A failure of printing that stops the print job; the text may carry "[n]" for a line break.
class ErroImpressao : public std::runtime_error
{
public:
    explicit ErroImpressao(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// The emitter's variables of a printout, as texts: CNPJ, NomeRazao, NomeFantasia, EndLogradouro (the
// street's type and name), EndNumero, EndComplemento, EndBairro, EndIdCidade, EndCidade, EndUF, EndCEP, IE,
// IM and Fone ("(area code) number", the number alone without an area code).
void VariaveisEmitente(platform::report::Report &relatorio);
// The same names with their values, trimmed, in that order.
std::vector<std::pair<QString, QString>> ValoresEmitente();

// Page1 of a template from the printing keys of the named settings file.
void ConfiguraPaginaImpressora(const QString &arquivoIni, platform::report::Report &relatorio);
// A roll page: paper as wide as the roll plus the left margin, the printed width inside it, endless.
void ConfiguraPaginaRolo(platform::report::ReportPage &pagina, int margemEsquerda, bool mini58mm);
void ConfiguraPaginaA4(platform::report::ReportPage &pagina);

// The state's NFC-e consultation address for the document (emitter's state, environment); where the
// table gives none, the document's own urlChave.
QString UrlConsulta(const fiscal::TNFe &nfe);
// The table alone: empty where it gives nothing.
QString UrlConsultaTabela(const QString &uf, bool homologacao);
// The state's QR-code address of the service table (empty when it gives none).
QString UrlQRCodeTabela(const QString &uf, bool homologacao);

} // namespace tavil::pos
