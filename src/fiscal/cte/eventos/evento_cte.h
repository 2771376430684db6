#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <QString>

#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/dfe/dom_writer.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/cte_codes.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The CT-e event (eventoCTe): the event, its detail groups, the authority's answer for it and the
// writer of its XML.
namespace tavil::fiscal::cte {

class EventoCTeException : public EFscException
{
public:
    using EFscException::EFscException;
};

// The fixed conditions-of-use text of a CT-e correction letter.
extern const QString kCondicaoUsoCCeCTe;

struct TInfCorrecaoCollectionItem
{
    QString grupoAlterado;
    QString campoAlterado;
    QString valorAlterado;
    int nroItemAlterado = 0;
};

struct TInfEspecieCollectionItem
{
    TEspecie tpEspecie = TEspecie::teNumerario;
    platform::Currency vEspecie;
};

struct TInfRemDest
{
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
};

struct TInfGTVCollectionItem
{
    QString nDoc;
    QString id;
    QString serie;
    QString subserie;
    platform::TDateTime dEmi;
    int nDV = 0;
    platform::Currency qCarga;
    std::vector<TInfEspecieCollectionItem> infEspecie;
    TInfRemDest rem;
    TInfRemDest dest;
    QString placa;
    QString UF;
    QString RNTRC;
};

struct TInfEntregaCollectionItem
{
    QString chNFe;
};

class TDetEvento
{
public:
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xOBS;
    platform::Currency vICMS;
    platform::Currency vICMSST;
    platform::Currency vTPrest;
    platform::Currency vCarga;
    TpcteTomador toma = TpcteTomador::tmRemetente;
    QString UF;
    QString CNPJCPF;
    QString IE;
    TpcteModal modal = TpcteModal::mdRodoviario;
    QString UFIni;
    QString UFFim;
    TpcteTipoCTe tpCTe = TpcteTipoCTe::tcNormal;
    platform::TDateTime dhEmi;
    QString xRegistro;
    QString nDoc;
    std::vector<TInfCorrecaoCollectionItem> infCorrecao;
    // Assigning any value stores the fixed conditions text; never assigned, it is empty.
    const QString &xCondUso() const { return m_xCondUso; }
    void setxCondUso(const QString &) { m_xCondUso = kCondicaoUsoCCeCTe; }
    std::vector<TInfGTVCollectionItem> infGTV;
    platform::TDateTime dhEntrega;
    QString xNome;
    QString hashEntrega;
    platform::TDateTime dhHashEntrega;
    double latitude = 0;
    double longitude = 0;
    std::vector<TInfEntregaCollectionItem> infEntrega;
    QString nProtCE;
    platform::TDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    platform::TDateTime dhHashTentativaEntrega;
    QString nProtIE;

private:
    QString m_xCondUso;
};

class TInfEvento
{
public:
    QString Id;
    // The stored value, or, when 0, the number of the key's first two characters (0 when not digits).
    int cOrgao() const;
    void setcOrgao(int valor) { m_cOrgao = valor; }
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chCTe;
    platform::TDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The layout's short description ("Prestacao do Servico em Desacordo"); empty for the other types.
    QString DescEvento() const;
    // The six-digit code; empty for teNaoMapeado.
    QString TipoEvento() const;
    // The title of a type ("Prestação do Serviço em Desacordo"); "Não Definido" for the others.
    static QString DescricaoTipoEvento(TfscTpEvento tipo);

private:
    int m_cOrgao = 0;
};

// The authority's answer for one event.
struct TRetInfEvento
{
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chCTe;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    platform::TDateTime dhRegEvento;
    QString nProt;
    // The answer's infEvento as read, or the whole procEventoCTe once assembled.
    QString XML;
    // Full path of the saved procEventoCTe file.
    QString NomeArquivo;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};

// The detail group of an event text (the first element inside detEvento), parsed out of the message and
// written as a document of its own with the CT-e namespace declared; empty when the text is no XML or
// holds no detail group.
QString DetalheDoEvento(const QString &eventoXml);

// The event document: writes the eventoCTe of its first event.
class TEventoCTe : public TFscXmlWriter
{
public:
    TEventoCTe() = default;

    qint64 idLote = 0;
    // A deque: an item keeps its address while others are added.
    std::deque<TInfEventoCollectionItem> Evento;
    QString Versao;
    QString XML;
    TVersaoCTe VersaoDF = TVersaoCTe::ve200;
    // Checks state registrations of the GTV parties.
    bool ValidarInscricoes = false;

    TInfEventoCollectionItem &New()
    {
        Evento.emplace_back();
        return Evento.back();
    }
    TInfEventoCollectionItem &Add() { return New(); }
    // The item at a zero-based index; raises std::out_of_range outside 0..Count-1.
    TInfEventoCollectionItem &Items(int i);

    // Writes the first event; true when no alert was recorded. Raises std::out_of_range on an empty list.
    bool GerarXml() override;
    // The written XML (without declaration).
    QString XmlGerado() const { return m_xml; }
    // The file name of an event of that type; raises EventoCTeException for the types without one.
    QString ObterNomeArquivo(TfscTpEvento tipo) const;

    // Appends the event of the file (an eventoCTe or a procEventoCTe), read by its declared encoding;
    // a missing or unreadable file raises EventoCTeException.
    bool LerXML(const QString &caminhoArquivo);
    // Appends one event read from the text (parsed once, no network, DTD or entities), with its signature
    // values, lists and, for a procEventoCTe, the authority's answer; a text the reader cannot use still
    // appends an empty event and answers false.
    bool LerXMLFromString(const QString &xml);
    // Replaces the list with the events of an INI text (or of the INI file it names): sections
    // EVENTO001, EVENTO002 ... up to a missing or "FIM" chCTe, with their detail sections by type. The
    // INI-loading messages of the NF-e INI document; a date that cannot be read raises naming the section
    // and the key. True.
    bool LerFromIni(const QString &iniTexto);

protected:
    std::unique_ptr<TFscXmlWriterOptions> CriaOpcoes() override
    {
        return std::make_unique<TFscXmlWriterOptions>();
    }

private:
    void GerarDetalhe(xmlNode *det, const TInfEvento &ev);
    void GerarEPEC(xmlNode *g, const TDetEvento &d);
    void GerarGTV(xmlNode *g, const TDetEvento &d);
    void GerarEntrega(xmlNode *g, const TDetEvento &d, bool insucesso);
    xmlNode *Grupo(xmlNode *pai, const QString &nome);
    void Anexa(xmlNode *pai, xmlNode *filho);

    QString m_xml;
};

} // namespace tavil::fiscal::cte
