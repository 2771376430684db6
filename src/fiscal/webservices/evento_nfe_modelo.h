#pragma once

#include <vector>

#include <QString>

#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/nfe/model/nfe_document_tree_header.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The NF-e event as a request carries it: the event (infEvento) and its detail (detEvento), shared by
// the event batch writer and by the readers of stored events and of the authority's answers.
namespace tavil::fiscal {

// The standard conditions-of-use text of a correction letter.
extern const QString kCondicaoUsoCCe;

// EPEC recipient.
struct TDestinatario
{
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

struct TitemPedidoCollectionItem
{
    platform::Currency qtdeItem;
    int numItem = 0;
};

struct TdetPagCollectionItem
{
    TfscIndicadorPagamento indPag = TfscIndicadorPagamento::ipNenhum;
    TfscFormaPagamento tPag = TfscFormaPagamento{};
    QString xPag;
    platform::Currency vPag;
    platform::TDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    TfscBandeiraCartao tBand = TfscBandeiraCartao{};
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;
};

class TDetEvento
{
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    // Assigning an empty text stores the standard text instead.
    const QString &xCondUso() const { return m_xCondUso; }
    void setxCondUso(const QString &valor) { m_xCondUso = valor.isEmpty() ? kCondicaoUsoCCe : valor; }
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TfscTipoAutor tpAutor = TfscTipoAutor::taEmpresaEmitente;
    QString verAplic;
    platform::TDateTime dhEmi;
    TfscTipoNFe tpNF = TfscTipoNFe::tnSaida;
    QString IE;
    TDestinatario dest;
    platform::Currency vNF;
    platform::Currency vICMS;
    platform::Currency vST;
    std::vector<TitemPedidoCollectionItem> itemPedido;
    QString idPedidoCancelado;
    QString chNFeRef;
    platform::TDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    double latGPS = 0;
    double longGPS = 0;
    QString hashComprovante;
    platform::TDateTime dhHashComprovante;
    QString nProtEvento;
    std::vector<TautXMLCollectionItem> autXML;
    TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
    platform::TDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    platform::TDateTime dhHashTentativaEntrega;
    QString UF;
    std::vector<TdetPagCollectionItem> detPag;

private:
    QString m_xCondUso;
};

class TInfEvento
{
public:
    QString id;
    // The stored value, or, when 0, the number of the key's first two characters (0 when not digits).
    int cOrgao() const;
    void setcOrgao(int valor) { m_cOrgao = valor; }
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chNFe;
    platform::TDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teCCe;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The layout's description of the type ("Cancelamento"); empty for types without one.
    QString DescEvento() const;
    // The six-digit code of the type; empty when it has none.
    QString TipoEvento() const;
    // The printed name of an event type ("CANCELAMENTO DE NF-e"); "Não Definido" for the others.
    static QString DescricaoTipoEvento(TfscTpEvento tipo);

private:
    int m_cOrgao = 0;
};

} // namespace tavil::fiscal
