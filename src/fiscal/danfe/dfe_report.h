#pragma once

#include <algorithm>

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/core/currency.h"

class QIODevice;

// The base of every printed fiscal document (printer, copies, preview, PDF place, logo, credits,
// margins, number formats) and of the DANFE (link to the NF-e component, layout choice and the small
// text builders and item calculations every DANFE layout shares).
namespace tavil::fiscal {

class TFscNFe;

// The decimals of quantities, unit values and rates, as counts or as explicit masks.
class TCasasDecimais
{
public:
    TDetFormato Formato = TDetFormato::tdetInteger;
    int qCom() const { return m_qCom; }
    void setqCom(int valor) { m_qCom = std::clamp(valor, 0, 4); }
    int vUnCom() const { return m_vUnCom; }
    void setvUnCom(int valor) { m_vUnCom = std::clamp(valor, 0, 10); }
    int Aliquota() const { return m_aliquota; }
    void setAliquota(int valor) { m_aliquota = std::clamp(valor, 0, 4); }
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
    int m_aliquota = 2;
};

// Where the logo goes when it is expanded over the issuer's block.
struct TExpandeLogoMarcaConfig
{
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

// Brazilian number form: "," decimals, "." thousands, whatever the machine's locale.
QString FormataNumeroBR(const QString &mascara, double valor);
// The digits of a text, in order (keys, CNPJs and file names take only these).
QString SoDigitos(const QString &texto);
// A CNPJ (14 digits) as 99.999.999/9999-99, anything else as the CPF 999.999.999-99 (zeros in front);
// empty stays empty.
QString FormataDocumentoDANFE(const QString &cnpjCpf);
// ",0." followed by N zeros ("0" when N is 0 or less).
QString MascaraDecimais(int casas);

class TFscDFeReport
{
public:
    TFscDFeReport();
    virtual ~TFscDFeReport() = default;
    TFscDFeReport(const TFscDFeReport &) = delete;
    TFscDFeReport &operator=(const TFscDFeReport &) = delete;

    QString Impressora;
    const QString &NomeDocumento() const { return m_nomeDocumento; }
    void setNomeDocumento(const QString &valor);
    int NumCopias() const { return m_numCopias; }
    void setNumCopias(int valor)
    {
        if (valor >= 0)
            m_numCopias = valor;
    }
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    // The PDF folder with a trailing "/": the stored one, or the program's folder + "pdf/".
    QString PathPDF() const;
    void setPathPDF(const QString &valor);
    const QString &ArquivoPDF() const { return m_arquivoPDF; }
    bool UsaSeparadorPathPDF = false;
    QString Logo;
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;

    virtual QString AplicarSeparadorPathPDF(const QString &caminho) const { return caminho; }
    // Plain number when it has no fraction and decimals are not forced; otherwise the quantity mask.
    virtual QString FormatarQuantidade(double valor, bool forcarDecimais = true) const;
    virtual QString FormatarValorUnitario(double valor) const;
    virtual QString FormatarAliquota(double valor) const;

protected:
    void setArquivoPDF(const QString &arquivo) { m_arquivoPDF = arquivo; }

private:
    QString m_nomeDocumento;
    int m_numCopias = 1;
    QString m_pathPDF;
    QString m_arquivoPDF;
};

enum class TfscTributos { trbNenhum, trbNormal, trbSeparadamente };
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
enum TValorLiquido : int { TVLFrete = 1, TVLDesconto = 2, TVLOutros = 4, TVLSeguros = 8 };
inline constexpr int TVLTodos = TVLFrete | TVLDesconto | TVLOutros | TVLSeguros;

class TFscDFeDANFeReport : public TFscDFeReport, public TNFeDANFE
{
public:
    TFscDFeDANFeReport() = default;
    ~TFscDFeDANFeReport() override;

    // The NF-e component this DANFE prints for; linking makes it the component's DANFE.
    // (None once the linked component was freed.)
    TFscNFe *FscNFe() const { return m_vidaFscNFe.expired() ? nullptr : m_fscNFe; }
    void setFscNFe(TFscNFe *componente);

    // The PDF folder in the sub-folders the linked component files its documents in (by CNPJ, state
    // registration, model literal and date, as its configuration says), for the document printed on its
    // own; unchanged without a linked component or documents.
    QString AplicarSeparadorPathPDF(const QString &caminho) const override;

    TfscTipoImpressao TipoDANFE() const override { return m_tipoDANFE; }
    virtual void setTipoDANFE(TfscTipoImpressao valor) { m_tipoDANFE = valor; }
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TfscTributos ImprimeTributos = TfscTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    QString Protocolo;
    bool Cancelada = false;
    Currency vTribFed, vTribEst, vTribMun;
    QString FonteTributos;
    QString ChaveTributos;

    // Printing: each raises "<name> não implementado em: <class>" until a descendant builds it.
    void ImprimirDANFE(const TNFe *nfe) override;
    void ImprimirDANFECancelado(const TNFe *nfe) override;
    void ImprimirDANFEResumido(const TNFe *nfe) override;
    void ImprimirDANFEPDF(const TNFe *nfe) override;
    void ImprimirDANFEPDF(QIODevice &destino, const TNFe *nfe) override;
    void ImprimirDANFEResumidoPDF(const TNFe *nfe) override;
    void ImprimirDANFEResumidoPDF(QIODevice &destino, const TNFe *nfe) override;
    void ImprimirEVENTO(const TNFe *nfe) override;
    void ImprimirEVENTOPDF(const TNFe *nfe) override;
    virtual void ImprimirEVENTOPDF(QIODevice &destino, const TNFe *nfe);
    void ImprimirINUTILIZACAO(const TNFe *nfe) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *nfe) override;
    virtual void ImprimirINUTILIZACAOPDF(QIODevice &destino, const TNFe *nfe);
    QString ArquivoPDF() const override { return TFscDFeReport::ArquivoPDF(); }

    // Text builders shared by the layouts.
    virtual QString SeparadorDetalhamentos() const;
    virtual QString ManterCodigo(const QString &cEAN, const QString &cProd) const;
    virtual QString ManterNomeImpresso(const QString &xNome, const QString &xFant) const;
    virtual QString ManterUnidades(const QString &uCom, const QString &uTrib) const;
    virtual QString ManterQuantidades(double qCom, double qTrib) const;
    virtual QString ManterValoresUnitarios(double vCom, double vTrib) const;
    virtual QString ManterInfAdFisco(const TNFe &nfe) const;
    virtual QString TrataDocumento(const QString &cnpjCpf) const;
    virtual QString ManterinfAdProd(const TNFe &nfe, int item) const;
    virtual QString ManterXPedNItemPed(const TNFe &nfe, int item) const;
    QString ManterXProd(const TNFe &nfe, int item) const;
    virtual QString ManterInfCompl(const TNFe &nfe) const;
    virtual QString ManterInfContr(const TNFe &nfe) const;
    virtual QString ManterObsFisco(const TNFe &nfe) const;
    virtual QString ManterProcreferenciado(const TNFe &nfe) const;
    virtual QString ManterVprod(Currency vProd, Currency vDesc) const;
    virtual QString ManterCst(TfscCRT crt, TfscCSOSNIcms csosn, TfscCSTIcms cst) const;
    virtual QString ManterdvTotTrib(Currency vTotTrib) const;

    double CalcularValorDescontoItem(const TNFe &nfe, int item) const;
    double CalcularValorDescontoTotal(const TNFe &nfe) const;
    double CalcularValorLiquidoItem(const TNFe &nfe, int item, int componentes = TVLTodos) const;

    virtual QString NomeClasse() const { return QStringLiteral("TFscDFeDANFeReport"); }

protected:
    [[noreturn]] void NaoImplementado(const QString &metodo) const;
    // The document printed on its own (-1: the whole list).
    int FIndexImpressaoIndividual = 0;

private:
    TFscNFe *m_fscNFe = nullptr;
    std::weak_ptr<const void> m_vidaFscNFe;
    TfscTipoImpressao m_tipoDANFE = TfscTipoImpressao::tiRetrato;
};

} // namespace tavil::fiscal
