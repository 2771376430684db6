#pragma once

#include <memory>
#include <vector>

#include "fiscal/cte/eventos/ret_evento_cte.h"
#include "fiscal/cte/model/cte_proc.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

class TConhecimentos;
class Conhecimento;

// The situation request consSitCTe: tpAmb, xServ "CONSULTAR" and the key's digits.
class TConsSitCTe
{
public:
    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString chCTe;
    QString Versao;

    // Writes the request into Gerador.ArquivoFormatoXML; true when the writer holds no alert (a key that
    // fails its check digit is the alert "Chave do CTe inválida").
    bool GerarXML();
};

// The cancellation group infCanc of a situation answer.
struct TRetCancCTe
{
    QString versao;
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chCTe;
    platform::TDateTime dhRecbto;
    QString nProt;
};

// One event of a situation answer.
struct TRetEventoCTeCollectionItem
{
    TRetEventoCTe RetEventoCTe;
};

// An owning list of the answer's events.
class TRetEventoCTeCollection
{
public:
    TRetEventoCTeCollectionItem &New()
    {
        m_itens.push_back(std::make_unique<TRetEventoCTeCollectionItem>());
        return *m_itens.back();
    }
    TRetEventoCTeCollectionItem &Add() { return New(); }
    // Raises std::out_of_range outside 0..Count-1.
    TRetEventoCTeCollectionItem &Items(int i);
    const TRetEventoCTeCollectionItem &Items(int i) const;
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TRetEventoCTeCollectionItem>> m_itens;
};

// The situation answer retConsSitCTe: the root fields, the authorisation protocol (the inner protCTe of
// layout 4.00 or the protCTe itself of the earlier layouts), a cancellation group and the events, each
// as a standalone procEventoCTe (its namespace declared).
class TRetConsSitCTe
{
public:
    QString XmlRetorno;
    // The root element read (the synchronous reception answers retCTe, retCTeOS or retGTVe in this form).
    QString Raiz = QStringLiteral("retConsSitCTe");
    QString versao;
    QString verAplic;
    QString xMotivo;
    QString chCTe;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    TProcCTe protCTe;
    // The protCTe element as found (standalone), for the authorised file.
    QString XMLprotCTe;
    TRetCancCTe retCancCTe;
    TRetEventoCTeCollection procEventoCTe;

    // False when the text has no such root or is not XML; never raises.
    bool LerXml();
};

// The protocol query of one access key: the situation, the authorisation protocol, a cancellation and
// the events; a loaded document of that key is brought up to date and saved, and the events may be
// saved as procEventoCTe files.
class TCTeConsulta : public TCTeWebService
{
public:
    TCTeConsulta(TFscCTe &owner, TConhecimentos &conhecimentos);

    void Clear() override;

    const QString &CTeChave() const { return m_chave; }
    // Keeps the digits; a key that fails its check raises "Chave "<value>" inválida.".
    void setCTeChave(const QString &chave);
    bool ExtrairEventos = false;

    QString Protocolo;
    platform::TDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    QString verAplic;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    // The document with its events (CTeDFe), built when a loaded document is updated.
    QString RetCTeDFe;

    const TProcCTe &protCTe() const { return *m_protCTe; }
    const TRetCancCTe &retCancCTe() const { return *m_retCancCTe; }
    const TRetEventoCTeCollection &procEventoCTe() const { return *m_eventos; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeConsulta"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarUFSoap() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return m_chave.trimmed(); }

private:
    void AtualizarDocumento(Conhecimento &doc, const TRetConsSitCTe &ret);
    void GravarEventosConsulta();

    TConhecimentos &m_conhecimentos;
    QString m_chave;
    std::unique_ptr<TProcCTe> m_protCTe;
    std::unique_ptr<TRetCancCTe> m_retCancCTe;
    std::unique_ptr<TRetEventoCTeCollection> m_eventos;
    QString m_textoEventos;
};

} // namespace tavil::fiscal::cte
