#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <QString>

#include "fiscal/dfe/dom_writer.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/webservices/evento_nfe_modelo.h"
#include "fiscal/webservices/retornos_nfe.h"

namespace tavil::fiscal {

// Errors of the event batch.
class EventoException : public EFscException
{
public:
    using EFscException::EFscException;
};

// One event of a batch with its signature, the authority's result and, when read from a file, its text.
struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    QString XML;
};

// The maximum number of events of one batch.
inline constexpr int kMaxEventosLote = 20;

// A batch of NF-e events: writes the envEvento request, reads a stored event back and imports events
// from an INI text.
class TEventoNFe : public TFscXmlWriter
{
public:
    TEventoNFe() = default;

    qint64 idLote = 0;
    // A deque: an item keeps its address while others are added (callers fill an item after adding the next).
    std::deque<TInfEventoCollectionItem> Evento;
    // Layout version of every versao attribute and of verEvento ("1.00").
    QString Versao = QStringLiteral("1.00");
    QString XmlEnvio;

    TInfEventoCollectionItem &New()
    {
        Evento.emplace_back();
        return Evento.back();
    }
    TInfEventoCollectionItem &Add() { return New(); }

    // Builds XmlEnvio; content problems become alerts, never errors. Always true.
    bool GerarXml() override;
    // Appends the event of a stored file (procEventoNFe, envEvento); the reader's result.
    bool LerXML(const QString &caminhoArquivo);
    bool LerXMLFromString(const QString &xml);
    // Replaces the batch by the events of an INI text (or of the file it names): [EVENTO] idLote (else
    // [CCE] idLote), then one section EVENTO001, EVENTO002, ... per event until one has no chNFe (or
    // "FIM"); with `cce` every event is a correction letter. Missing keys read as their defaults; a date
    // that is not one raises platform::EConvertError. Always true.
    bool LerFromIni(const QString &iniTexto, bool cce = false);
    // The file name of a batch of that type; raises EventoException for the types without one.
    QString ObterNomeArquivo(TfscTpEvento tipo) const;

protected:
    std::unique_ptr<TFscXmlWriterOptions> CriaOpcoes() override
    {
        return std::make_unique<TFscXmlWriterOptions>();
    }

private:
    xmlNode *GerarInfEvento(TInfEventoCollectionItem &item);
    void GerarDetEvento(xmlNode *det, const TInfEvento &ev);
    void Anexa(xmlNode *pai, xmlNode *filho);
};

} // namespace tavil::fiscal
