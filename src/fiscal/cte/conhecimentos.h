#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "fiscal/cte/model/cte_tree.h"
#include "fiscal/cte/xml/cte_writer.h"

class QBuffer;
class QIODevice;

namespace tavil::fiscal::cte {

class TFscCTe;

// One CT-e, CT-e OS or GTV-e of the component's list: its tree with the writer bound to it, the XML as
// loaded or generated (always in UTF-8 form: the text declares UTF-8), the signed XML, the writer's
// alerts, the last validation and business-rule findings and the file name.
class Conhecimento
{
public:
    explicit Conhecimento(TFscCTe &componente);
    Conhecimento(const Conhecimento &) = delete;
    Conhecimento &operator=(const Conhecimento &) = delete;

    TCTe &CTe() { return *m_cte; }
    const TCTe &CTe() const { return *m_cte; }

    const QString &XML() const { return m_xmlOriginal; }
    void setXML(const QString &xml) { LerXML(xml); }
    const QString &XMLOriginal() const { return m_xmlOriginal; }
    // Stores the text in UTF-8 form; XMLAssinado follows it when the text holds a signature and is
    // emptied otherwise.
    void setXMLOriginal(const QString &xml);
    // Signs the document first when it holds no signed text yet.
    const QString &XMLAssinado();
    void setXMLAssinado(const QString &xml) { m_xmlAssinado = xml; }

    const QString &NomeArq() const { return m_nomeArq; }
    void setNomeArq(const QString &nome) { m_nomeArq = nome; }
    QString NomeArqPDF;

    bool Confirmado() const;
    bool Processado() const;
    bool Cancelado() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infCTe.Id (the 44-digit access key).
    QString NumID() const;

    const QString &Alertas() const { return m_alertas; }
    const QString &ErroValidacao() const { return m_erroValidacao; }
    const QString &ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString &ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }

    // Keeps the text (its bytes as they are) as the document's XML and reads it into the tree; the
    // reader's errors rise. True.
    bool LerXML(const QString &xml);
    QString GerarXML();
    // Reads an INI text (or the file it names) into the tree, with the configuration's defaults, and
    // generates the XML. True; every failure raises.
    bool LerArqIni(const QString &AIniString);
    // The document as INI text, groups by the configured model and layout.
    QString GerarCTeIni() const;
    // Signs infCte (root by the configured model) and stores the QR-code text; saves the signed file when
    // the configuration says so.
    void Assinar();
    // The modal part (when the document has one to check) and the document against their schemas;
    // throws EFscCTeException when either is invalid.
    void Validar();
    // False with ErroValidacao set when the signature does not verify.
    bool VerificarAssinatura();
    // The business rules (502, 897, 252, 503, 226); false with the findings in ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();

    // Folder + name of the document's file: an empty name is the access key + "-cte.xml"; a name with a
    // folder of its own keeps it; otherwise the folder given (with a trailing "/") or the CT-e folder.
    QString CalcularNomeArquivoCompleto(QString nome = {}, QString pasta = {});
    bool GravarXML(const QString &nome = {}, const QString &pasta = {});
    // The document updated by the authority's protocol: the file it came from is overwritten when it
    // still exists, and the document is saved under its computed name when that is another file.
    void GravarXMLAtualizado();
    // The XML as UTF-8 bytes in place of the buffer's content.
    bool GravarStream(QBuffer &destino);

    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem, bool enviaPDF,
                     const QStringList &cc = {}, const QStringList &anexos = {},
                     const QStringList &replyTo = {});
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice &destino);

private:
    QString ExtraiElemento(const QString &xml, const QString &elemento, QString &mensagem) const;

    TFscCTe &m_componente;
    std::unique_ptr<TCTe> m_cte; // built before the writer bound to it
    TCTeW m_writer;
    QString m_xmlOriginal;
    QString m_xmlAssinado;
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_erroRegrasdeNegocios;
    QString m_nomeArq;
};

// The component's list of CT-e documents.
class TConhecimentos
{
public:
    explicit TConhecimentos(TFscCTe &componente);
    TConhecimentos(const TConhecimentos &) = delete;
    TConhecimentos &operator=(const TConhecimentos &) = delete;

    TFscCTe &FscCTe() { return m_componente; }

    Conhecimento &Add();
    Conhecimento &Insert(int indice);
    // Throws std::out_of_range for an index outside the list.
    Conhecimento &Items(int indice);
    Conhecimento &operator[](int indice) { return Items(indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    void Delete(int indice);

    // Each item in order; the first exception stops the loop.
    void GerarCTe();
    void Assinar();
    void Validar();
    // False with each failing item's message in `erros` ("Nenhum CTe carregado" for an empty list).
    bool VerificarAssinatura(QString &erros);
    bool ValidarRegrasdeNegocios(QString &erros);
    // The printer's whole-list operations.
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice &destino);

    // Loads the file's bytes as they are (UTF-8 by its declaration); every item added keeps the file name.
    bool LoadFromFile(const QString &caminhoArquivo, bool gerarCTe = false);
    bool LoadFromStream(QIODevice &origem, bool gerarCTe = false);
    // Splits the text into its documents by parsing it: each top-level element that is or holds the
    // text's model root (CTeOS when any document holds one, else GTVe, else CTe) becomes an item with its
    // exact text. True when the list holds at least one item.
    bool LoadFromString(const QString &xml, bool gerarCTe = false);
    // Adds one document and reads the INI text into it (the document stays when the reading raises);
    // true when the list is not empty.
    bool LoadFromIni(const QString &AIniString);
    // The first document as INI text; empty with no document.
    QString GerarIni() const;
    // Saves every item (while the previous one succeeded) under the name and folder of the path; the
    // last item's result.
    bool GravarXML(const QString &pathNomeArquivo = {});

private:
    TFscCTe &m_componente;
    std::vector<std::unique_ptr<Conhecimento>> m_itens;
};

} // namespace tavil::fiscal::cte
