#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "fiscal/dfe/gerador.h"
#include "fiscal/enums/cte_codes.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// The largest document a docZip may inflate to (a real NF-e is far below it); a larger one is skipped
// and nothing of it is kept.
inline constexpr qsizetype kMaxDocumentoDistribuicao = 5 * 1024 * 1024;
// The most the documents of one answer may inflate to in all; the documents past it are left for the
// next request.
inline constexpr qsizetype kMaxRespostaDistribuicao = 32 * 1024 * 1024;
// The documents one answer may hold (the schema's limit); the ones past it are left for the next request.
inline constexpr int kMaxDocumentosDistribuicao = 50;

// A gzip stream (default deflate level, no name, modification time 0) of the bytes; raises
// EFscNFeException when zlib fails.
QByteArray CompactaGZip(const QByteArray &dados);
// Inflates a gzip (or zlib) stream; false when it is not one or inflates past `limite` bytes.
bool DescompactaGZip(const QByteArray &dados, QByteArray &saida,
                     qsizetype limite = kMaxDocumentoDistribuicao);

// The distribution request (distDFeInt) of the NF-e: by one NSU, by access key or from the last NSU.
struct TDistDFeInt
{
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString Chave;
    QString Versao;
    // The document's namespace and key tags (the CT-e's: its namespace, "chCTe" inside "consChCTe").
    QString NameSpace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    QString TagChave = QStringLiteral("chNFe");
    QString TagConsChave = QStringLiteral("consChNFe");

    // The writer: its ArquivoFormatoXML receives the request, its ListaDeAlertas what breaks the layout
    // (an invalid CNPJ or CPF, an invalid access key); the request is written all the same.
    TGerador Gerador;

    // True when the writer recorded no alert.
    bool GerarXML();
    // The moment as yyyymmddhhnnss + "-con-dist-dfe.xml".
    static QString ObterNomeArquivo(const QDateTime &agora = QDateTime::currentDateTime());
    // The NSU as its own fifteen digits (zeros in front); anything but up to fifteen digits gives zeros.
    static QString FormataNSU(const QString &nsu);
};

struct TresDFe
{
    QString chDFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    platform::TDateTime dhEmi;
    TfscTipoNFe tpNF = TfscTipoNFe::tnSaida;
    platform::Currency vNF;
    QString digVal;
    platform::TDateTime dhRecbto;
    QString nProt;
    TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

struct TresEvento
{
    int cOrgao = 0;
    QString CNPJCPF;
    QString chDFe;
    platform::TDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    platform::TDateTime dhRecbto;
    QString nProt;
};

// One item of the goods an export event says were shipped or registered.
struct TitensAverbadosCollectionItem
{
    platform::TDateTime dhEmbarque;
    platform::TDateTime dhAverbacao;
    QString nDue;
    int nItem = 0;
    int nItemDue = 0;
    int qItem = 0;
    int motAlteracao = 0;
};

struct TprocEvento_DetEvento
{
    QString versao;
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    struct
    {
        QString chCTe;
        TpcteModal modal = TpcteModal{};
        platform::TDateTime dhEmi;
        QString nProt;
        platform::TDateTime dhRecbto;
    } CTe;
    struct
    {
        QString CNPJ;
        QString IE;
        QString xNome;
    } emit;
    std::vector<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento
{
    QString Id;
    int cOrgao = 0;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chDFe;
    platform::TDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    // The authority's result (chNFe holds the key of the event's document, an NF-e's or a CT-e's).
    TRetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem
{
    QString NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    bool schemaConhecido = false;
    QString InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    // The decompressed document; empty when it could not be decoded or was over the limit.
    QString XML;
    // The bytes the docZip inflated to (0 when it was not inflated).
    qsizetype Tamanho = 0;
    QString NomeArq;
};

// The distribution answer (retDistDFeInt) with each docZip decoded and summarised.
class TRetDistDFeInt
{
public:
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    platform::TDateTime dhResp;
    QString ultNSU;
    QString maxNSU;
    // The documents handled, in the answer's order (a skipped one is listed with an empty XML).
    std::vector<TdocZipCollectionItem> docZip;
    QString XmlRetorno;
    // What was skipped or left for the next request, each naming its NSU.
    QStringList Avisos;

    // Reads the answer. When documents are left for the next request (past the number or the total size
    // an answer may hold), ultNSU is the NSU of the last document handled, so that the next request by
    // last NSU starts right after it.
    bool LerXml();
    // Reads an answer saved in a file; raises EFscException when the file cannot be read.
    bool LerXMLFromFile(const QString &caminhoArquivo);
};

// The log text of a distribution answer (NF-e and CT-e).
QString MontarMsgLogDistribuicao(const TRetDistDFeInt &r);

// Downloads, by last NSU, one NSU or access key, the documents that concern the store; each is named,
// listed in ListaArqs and saved in the download folders (events only with SalvarEvento).
class TDistribuicaoDFe : public TNFeWebService
{
public:
    explicit TDistribuicaoDFe(TFscNFe &owner);

    void Clear() override;

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;
    QString NomeArq;
    QStringList ListaArqs;
    TRetDistDFeInt &retDistDFeInt() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception *) override;

private:
    std::unique_ptr<TRetDistDFeInt> m_retorno;
};

} // namespace tavil::fiscal
