#pragma once

#include <QString>

#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/municipios.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

namespace tavil::fiscal {

// The NF-e / NFC-e XML writer: turns one document tree into the layout's XML text through its own tag
// writer. While writing it builds the access key and stores the key, its check digit and its numeric
// code back into the tree. Layout violations never stop it: each becomes one line of
// Gerador.ListaDeAlertas and the caller decides what to do with them.
class TNFeW
{
public:
    // The writer's own options (distinct from the tag writer's options).
    struct TGeradorOpcoes
    {
        bool GerarTXTSimultaneamente = false;
        bool NormatizarMunicipios = false;
        TfscTagAssinatura GerarTagAssinatura = TfscTagAssinatura::taSomenteSeAssinada;
        QString PathArquivoMunicipios;
        bool CamposFatObrigatorios = true;
        TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
        TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

        // The IPI group is written also for items that IPI does not tax.
        bool GerarTagIPIparaNaoTributado() const { return true; }
    };

    explicit TNFeW(TNFe &nfe);
    TNFeW(const TNFeW &) = delete;
    TNFeW &operator=(const TNFeW &) = delete;

    TGerador Gerador;
    TNFe &NFe;
    TGeradorOpcoes Opcoes;
    int IdCSRT = 0;
    QString CSRT;
    // How date-times get their UTC offset: by default the legal zone of the state ide.cUF (the state is
    // taken from the document on every call); a fixed offset or the machine's zone when configured.
    TFusoHorario FusoHorario;

    // Writes the whole document into Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool GerarXml();
    // Only the infNFeSupl group (the NFC-e's QR code and consultation address) as GerarXml writes it;
    // empty without a QR code. Gerador keeps its other text.
    QString GerarTextoInfNFeSupl();
    // Whether the last GerarXml wrote the Signature group (the only Signature element the text can hold).
    bool AssinaturaEscrita() const { return m_assinaturaEscrita; }
    // The digits of infNFe.ID followed by "-nfe.xml".
    QString ObterNomeArquivo() const;

    // Municipality look-ups of the address adjustment (NormatizarMunicipios); each reads the
    // municipality file of PathArquivoMunicipios. Both return 0 / empty when nothing is found.
    using TLocalidade = tavil::fiscal::TLocalidade;
    TLocalidade AjustarLocalidade(int cPais, const QString &UF, const QString &xMun, int cMun) const;

private:
    // The text with every character other than a digit removed.
    static QString SomenteDigitos(const QString &s);

    // Working state of the document being written.
    QString FChaveNFe;
    QString FVersaoStr;
    double FVersao = 0;
    bool FUsar4Decimais = false;
    TfscTipoCampo FFormatoPercentual = TfscTipoCampo::tcDe2;
    TfscTipoCampo FFormatoValorUnitario = TfscTipoCampo::tcDe10;
    bool m_escreveuSemProtocolo = false; // this writer wrote the document before it had a protocol

    // Field helpers over the tag writer.
    void wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
              const QString &desc = {}, bool parse = true);
    void wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
              const QString &desc = {});
    void wDec(TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              Currency valor, const QString &desc = {});
    void wDbl(TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              double valor, const QString &desc = {});
    void wDat(TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              TDateTime valor, const QString &desc = {});
    // A percentage in the version's format (four decimals from 3.10, two below).
    void wPerc(const QString &ID, const QString &TAG, int occ, Currency valor, const QString &desc = {});
    void alerta(const QString &ID, const QString &TAG, const QString &desc, const QString &msg);
    void alertaMaximo(int quantidade, int maximo, const QString &ID, const QString &TAG, const QString &desc);
    // With the offset it was read with, when there is one; else the configured zone's (the issuing
    // state's legal offset for that moment by default).
    QString dataHoraComFuso(TDateTime valor, const QString &fusoLido = QString()) const;

    bool forcarRetidoST() const;
    bool forcarICMSEfetivo() const;
    QString sufixoGrupoICMS(TfscCSTIcms cst) const;

    // Frame.
    void montaChave();
    // Whether the document exists already: it carries the authority's protocol and this writer did not write
    // it before it had one (as the store's issuing does). It is then written with the values it has, none of
    // what the issuing fills in (the key from ide, "SEM GTIN", the homologation texts).
    bool documentoExistente() const;
    void GerarGrupoInfNFe();
    void GerarGrupoInfNFeSupl();
    void GerarGrupoAssinatura();
    bool m_assinaturaEscrita = false;
    QString textoProtocolo() const;

    // Identification.
    void GerarGrupoIde();
    void GerarGrupoNFref();
    void GerarGrupoRefNFe(const TNFrefCollectionItem &ref);
    void GerarGrupoRefNF(const TRefNF &ref);
    void GerarGrupoRefNFP(const TRefNFP &ref);
    void GerarGrupoRefCTe(const TNFrefCollectionItem &ref);
    void GerarGrupoRefECF(const TRefECF &ref);

    // Parties.
    void GerarGrupoEmit();
    void GerarGrupoEnderEmit();
    void GerarGrupoAvulsa();
    void GerarGrupoDest();
    void GerarGrupoEnderDest();
    void GerarGrupoRetirada();
    void GerarGrupoEntrega();
    void GerarGrupoAutXML();
    void GerarGrupoLocal(const TLocal &l, const QString &grupo, const QString &p, const TLocalidade &loc);
    void validaUF(const QString &ID, const QString &UF, const QString &desc);
    void validaMunicipio(const QString &ID, const QString &TAG, int cMun, const QString &desc);
    void validaPais(const QString &ID, int cPais);

    // Items.
    void GerarGrupoDet();
    void GerarGrupoProd(int i);
    void GerarGrupoNVE(int i);
    void GerarGrupoCredPresumido(int i);
    void GerarGrupoDI(int i);
    void GerarGrupoAdi(const TDICollectionItem &di);
    void GerarGrupoDetExport(int i);
    void GerarGrupoRastro(int i);
    void GerarGrupoVeicProd(int i);
    void GerarGrupoMed(int i);
    void GerarGrupoArma(int i);
    void GerarGrupoComb(int i);
    void GerarGrupoCIDE(const TCIDE &cide);
    void GerarGrupoEncerrante(const Tencerrante &enc);
    void GerarGrupoOrigComb(const TorigCombCollection &orig);
    void GerarGrupoICMSComb(const TComb &comb);
    void GerarGrupoICMSInter(const TICMSInter &inter);
    void GerarGrupoICMSCons(const TICMSCons &cons);
    void GerarGrupoImposto(int i);

    // Taxes.
    struct BlocosICMS; // the element blocks the ICMS situations share
    void GerarGrupoICMS(int i);
    void GerarGrupoICMSCST(const TICMS &icms);
    void GerarGrupoICMSMonofasico(const TICMS &icms);
    void GerarGrupoICMSSN(const TICMS &icms);
    void GerarGrupoIPI(int i);
    void GerarGrupoII(int i);
    void GerarGrupoPIS(int i);
    void GerarGrupoPISST(int i);
    void GerarGrupoCOFINS(int i);
    void GerarGrupoCOFINSST(int i);
    struct ContribuicaoST; // the names and values that tell PIS-ST from COFINS-ST
    void escreveContribuicaoST(const ContribuicaoST &c);
    void GerarGrupoISSQN(int i);
    void GerarGrupoICMSUFDest(int i);
    void GerarGrupoImpostoDevol(int i);
    void GerarGrupoObsItem(int i);

    // Totals, transport, billing.
    void GerarGrupoTotal();
    void GerarGrupoICMSTot();
    void GerarGrupoISSQNtot();
    void GerarGrupoRetTrib();
    void GerarGrupoTransp();
    void GerarGrupoTransporta();
    void GerarGrupoRetTransp();
    void GerarGrupoVeicTransp();
    void GerarGrupoReboque();
    void GerarGrupoVol();
    void GerarGrupoLacres(int volume);
    void GerarGrupoCobr();
    void GerarGrupoFat();
    void GerarGrupoDup();

    // Closing groups.
    void EscreverPag();
    void EscreverInfIntermed();
    void GerarGrupoInfAdic();
    void EscreverObsCont();
    void EscreverObsFisco();
    void EscreverProcRef();
    void EscreverExporta();
    void EscreverCompra();
    void EscreverCana();
    void EscreverForDia();
    void EscreverDeduc();
    void EscreverInfRespTec();
};

} // namespace tavil::fiscal
