#pragma once

#include <QString>

#include <libxml/tree.h>

#include "fiscal/dfe/leitor.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/gnre/gnre_enums.h"
#include "fiscal/gnre/gnre_lista.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The answers of the batch reception and of the batch result.
namespace tavil::fiscal::gnre {

using platform::Currency;
using platform::TDateTime;

// The reception answer (TRetLote_GNRE).
class TTretLote_GNRE
{
public:
    TLeitor Leitor;
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int codigo = 0;
    QString descricao;
    QString numero;
    TDateTime dataHoraRecibo;
    int tempoEstimadoProc = 0;

    // False when the answer element is missing or does not read.
    bool LerXml();
};

// Header of a layout 1.00 result.
struct TInfoCabec
{
    int TipoIdentificadoSolicitante = 0;
    QString IdentificadorSolicitante;
    QString NumeroProtocoloLote;
    int Ambiente = 0;
};

// Payment data of a paid guide.
struct TDadosPagamento
{
    TDateTime data;
    QString autenticacao;
    QString banco;
    QString agencia;
    QString txId;
    QString e2eId;
    QString pspPagador;
};

// The payment data of a "dadosPagamento" element (nothing when it is null).
void LerDadosPagamento(const xmlNode *pagamento, TDadosPagamento &dados);

// One guide of a result answer.
struct TGuiaCollectionItem
{
    int Identificador = 0;
    int SequencialGuia = 0;
    QString SituacaoGuia;
    QString UFFavorecida;
    int CodReceita = 0;
    int TipoDocEmitente = 0;
    QString DocEmitente;
    QString RazaoSocialEmitente;
    QString EnderecoEmitente;
    QString MunicipioEmitente;
    QString UFEmitente;
    QString CEPEmitente;
    QString TelefoneEmitente;
    int TipoDocDestinatario = 0;
    QString DocDestinatario;
    QString MunicipioDestinatario;
    QString Produto;
    QString NumDocOrigem;
    QString Convenio;
    QString InfoComplementares;
    QString DataVencimento;
    QString DataLimitePagamento;
    QString PeriodoReferencia;
    QString MesAnoReferencia;
    int Parcela = 0;
    Currency ValorPrincipal;
    Currency AtualizacaoMonetaria;
    Currency Juros;
    Currency Multa;
    Currency AtualizacaoMonetariaFCP;
    Currency JurosFCP;
    Currency MultaFCP;
    Currency ValorFCP;
    QString RepresentacaoNumerica;
    QString CodigoBarras;
    int QtdeVias = 0;
    QString NumeroControle;
    QString IdentificadorGuia;
    int GuiaGeradaContingencia = 0;
    QString Reservado;
    QString tipoGnre;
    Currency ValorICMS;
    TVersaoGNRE Versao = TVersaoGNRE::ve100;
    QString XML;
    QString NomeArq;
    QString TXT;
    Currency ValorFECP;
    QString qrcodePayload;
    TDadosPagamento dadosPagamento;
};

struct TRejeicaoGuiaCollectionItem
{
    int Identificador = 0;
    int SequencialGuia = 0;
    QString NomeCampo;
    int CodMotivoRejeicao = 0;
    QString DescMotivoRejeicao;
};

using TGuiaCollection = TGNRELista<TGuiaCollectionItem>;
using TRejeicaoGuiaCollection = TGNRELista<TRejeicaoGuiaCollectionItem>;

// The result answer (TResultLote_GNRE): guides as fixed-width lines of "resultado" (layout 1.00) or as
// "guia" elements (layout 2.00).
class TTResultLote_GNRE
{
public:
    explicit TTResultLote_GNRE(const QString &nameSpace = {}) : m_nameSpace(nameSpace) {}

    TLeitor Leitor;
    TfscTipoAmbiente ambiente = TfscTipoAmbiente::taHomologacao;
    QString numeroRecibo;
    int codigo = 0;
    QString descricao;
    QString resultado;
    TInfoCabec resInfoCabec;
    TGuiaCollection resGuia;
    TRejeicaoGuiaCollection resRejeicaoGuia;
    QString pdfGuias;

    bool LerXml();
    // The fixed-width lines of `resultado`; false when a field does not read (what was read stays).
    bool Ler_Versao_1();
    // The "guia" elements; false when "resultado" is missing.
    bool Ler_Versao_2();

private:
    QString m_nameSpace;
};

namespace posicional {
// A field of a fixed-width line, positions from 1: the text as it stands, trimmed, as an integer
// (raising EFscException when it is not one) and as whole cents (a signed 32-bit count) in money.
QString texto(const QString &linha, int inicio, int tamanho);
QString aparado(const QString &linha, int inicio, int tamanho);
int inteiro(const QString &linha, int inicio, int tamanho);
Currency centavos(const QString &linha, int inicio, int tamanho);
// The header line ("0") and a guide line ("1") of a layout 1.00 result; raise when a number does not read.
void LerCabecalhoV1(const QString &linha, TInfoCabec &cabecalho);
void LerGuiaV1(const QString &linha, TGuiaCollectionItem &guia);
} // namespace posicional

} // namespace tavil::fiscal::gnre
