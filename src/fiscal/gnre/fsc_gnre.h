#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "fiscal/enums/layer_enums.h"
#include "fiscal/gnre/gnre_configuracoes.h"
#include "fiscal/gnre/gnre_enums.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/webservices/fsc_dfe.h"

class QIODevice;

namespace tavil::fiscal::gnre {

class TFscGNRE;
class TGNRERetorno;
class TGuias;
class TGuiasRetorno;
class TWebServices;

// Errors of the guide list and the guides.
class EFscGNREException : public EFscException
{
public:
    using EFscException::EFscException;
};

// What the GNRE component asks of a guide-printing component: print, or produce the PDF of, one
// returned guide or (null) every guide of GuiasRetorno, with the options every guide printer shares.
// Linking goes both ways; freeing a linked printing component unlinks it.
class TFscGNREGuiaClass
{
public:
    virtual ~TFscGNREGuiaClass();
    // This base prints nothing: it raises "Imprimir" / "ImprimirPDF".
    virtual void ImprimirGuia(const TGNRERetorno *guia = nullptr);
    virtual void ImprimirGuiaPDF(const TGNRERetorno *guia = nullptr);
    // Folder of the PDF files, always ending with "/": the one set, or the program folder + "pdf";
    // created (with its parents) when missing.
    virtual QString PathPDF() const;
    // Keeps the trimmed folder with a trailing "/" (empty stays empty).
    void SetPathPDF(const QString &pasta);

    TFscGNRE *FscGNRE() const { return m_fscGNRE; }
    // Links this printer to the component (and unlinks it from the previous one); null unlinks.
    void SetFscGNRE(TFscGNRE *gnre);

    QString Sistema;
    QString Usuario;
    // Full name of the last PDF written.
    QString ArquivoPDF;
    QString Impressora;
    bool MostrarPreview = true;
    bool MostrarStatus = true;
    TfscTamanhoPapel TamanhoPapel = TfscTamanhoPapel::tpA4;
    int NumCopias = 1;
    QString Fax;
    QString Site;
    QString Email;
    // Millimetres.
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;

private:
    friend class TFscGNRE;
    TFscGNRE *m_fscGNRE = nullptr;
    QString m_pathPDF;
};

namespace detail {
// Holds the document part of the configuration so that it exists before the base component.
struct DadosGNRE
{
    TConfiguracoesNFe DadosConf;
};
} // namespace detail

// The component through which the system issues GNRE guides (the interstate collection guide of the
// ICMS due to the destination state). One is made per guide: the caller fills Guias, calls Enviar and
// then loads GuiasRetorno from the result answer and prints it.
class TFscGNRE : private detail::DadosGNRE, public TFscDFe
{
public:
    TFscGNRE();
    ~TFscGNRE() override;

    TConfiguracoesGNRE &Configuracoes() { return m_configuracoes; }
    TGuias &Guias() { return *m_guias; }
    TGuiasRetorno &GuiasRetorno() { return *m_guiasRetorno; }
    TWebServices &WebServices() { return *m_webServices; }
    TStatusFscGNRE Status() const { return m_status; }
    void SetStatus(TStatusFscGNRE status);

    TFscGNREGuiaClass *GNREGuia() const { return m_guia; }
    void SetGNREGuia(TFscGNREGuiaClass *guia);
    // Not owned; may be absent.
    TNFeMail *MAIL = nullptr;

    QString GetNomeModeloDFe() const override { return QStringLiteral("GNRE"); }
    QString GetNameSpaceURI() const override;
    // The schema file name of the service's layout in the GNRE schema package ("lote_gnre" for the
    // batch, "lote_gnre_result" for its result, "consulta_config_uf" for the state configuration);
    // empty for an unknown service.
    QString NomeSchemaDoServico(const QString &nomeServico) const override;

    // The service of a layout, always in the portal's section (GNRE_PE_P or GNRE_PE_H) whatever state
    // is configured; the version starts as the configured layout version.
    void LerServicoDeParams(TLayOutGNRE layout, double &versao, QString &url);
    // "1.00" or "2.00".
    QString LerVersaoDeParams(TLayOutGNRE layout);
    QString GerarNomeArqSchema(TLayOutGNRE layout, double versaoServico);
    static TSchemaGNRE IdentificaSchema(const QString &xml);
    static bool CstatConfirmada(int valor);
    static bool CstatProcessado(int valor);

    // Sends every guide of Guias in one batch, waits for its result and saves the returned guides;
    // prints when asked and a printing component is linked. True, or raises.
    bool Enviar(bool imprimir = true);
    // The result of an earlier batch by its receipt number. True, or raises.
    bool ConsultarResultadoLote(const QString &numRecibo);
    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                     const QStringList &cc, const QStringList &anexos, const QByteArray &xml,
                     const QString &nomeArq);
    // Saves a text (UTF-8) to a file; a name without folder goes to `pasta` or the save folder.
    bool Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta = {});

private:
    friend class TFscGNREGuiaClass;
    void garanteTabela();

    TConfiguracoesGNRE m_configuracoes;
    std::unique_ptr<TGuias> m_guias;
    std::unique_ptr<TWebServices> m_webServices;
    std::unique_ptr<TGuiasRetorno> m_guiasRetorno;
    TStatusFscGNRE m_status = TStatusFscGNRE::stGNREIdle;
    TFscGNREGuiaClass *m_guia = nullptr;
};

// The built-in service-address table of the GNRE portal (INI text, sections GNRE_PE_P and GNRE_PE_H),
// made at build time from the reference data.
QString TabelaServicosGNRE();

} // namespace tavil::fiscal::gnre
