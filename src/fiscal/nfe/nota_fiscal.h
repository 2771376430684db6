#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/nfe/nfe_componente.h"

class QBuffer;
class QIODevice;

namespace tavil::fiscal {

class TNFeR;
class TNFeW;

// One NF-e (model 55) or NFC-e (model 65) of the document list: its tree with the writer and reader
// bound to it, the XML last generated or loaded (always in UTF-8 form: the text declares UTF-8), the
// signed XML, the writer's alerts, the last validation failure and the file name.
class NotaFiscal
{
public:
    explicit NotaFiscal(TNFeComponente &componente);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFe &NFe() { return *m_nfe; }
    const TNFe &NFe() const { return *m_nfe; }

    const QString &XML() const { return m_xmlOriginal; }
    void setXML(const QString &xml) { LerXML(xml); }
    const QString &XMLOriginal() const { return m_xmlOriginal; }
    // Stores the text in UTF-8 form: unchanged when it declares UTF-8 in its first 50 characters,
    // otherwise with the UTF-8 declaration in place of its own. XMLAssinado follows it when the text
    // holds a signature and is emptied otherwise.
    void setXMLOriginal(const QString &xml);
    // Signs the document first when it holds no signature yet.
    const QString &XMLAssinado();
    void setXMLAssinado(const QString &xml) { m_xmlAssinado = xml; }

    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infNFe.ID (the access key).
    QString NumID() const;

    const QString &Alertas() const { return m_alertas; }
    const QString &ErroValidacao() const { return m_erroValidacao; }
    const QString &ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString &ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }
    const QString &NomeArq() const { return m_nomeArq; }
    void setNomeArq(const QString &nome) { m_nomeArq = nome; }

    QString GerarXML();
    QString GerarTXT();
    // Keeps the text as the document's XML and reads it into the tree; the reader's errors rise.
    bool LerXML(const QString &axml);
    // Reads what the other note signed (its XMLAssinado, signing it first when it holds no signature) as
    // LerXML reads that text, on the tree its signing made of it, which the other note lets go: the text
    // is not parsed again. When the other note keeps no such tree (its text changed since it signed, or
    // its tree was taken already) the text is parsed.
    bool LerXMLAssinado(NotaFiscal &assinada);
    // Fills the tree from an NF-e INI text (or the name of a file holding one) and generates the XML.
    bool LerArqIni(const QString &AIniString);
    QString GerarNFeIni();
    // Signs the XML held (written first when there is none). A note this note signed keeps its signature
    // while its text stands: signing again only writes and signs anew once the text changed (GerarXML,
    // setXMLOriginal, LerXML or setXMLAssinado); a change made to the tree after signing is written by
    // GerarXML before it is signed.
    void Assinar();
    // Joins the signed XML as it was sent and the authority's protocol (`protocolo`: its protNFe element)
    // into the processed file (nfeProc) with the data of `dados`, and keeps that file as the XML and the
    // signed XML. When the signed XML is the one this note's signing gave, standing as it was signed, it
    // is taken as it stands and the file is not read again (only the protocol is). False, with the
    // writer's alerts, when the file cannot be made or there is no protocol (the note is then unchanged).
    bool JuntaProtocolo(const TProcNFe &dados, const QString &protocolo, QStringList &alertas);
    // The NFe element of the signed XML (signing first when there is none): from its first "<NFe" to the
    // first "</NFe>" after it (empty when there is none). Valid while the signed XML stands.
    QStringView NFeAssinada();
    // Validates the NFe element against the configured schema; throws EFscNFeException when invalid.
    void Validar();
    // Never throws for a bad signature: false with ErroValidacao set.
    bool VerificarAssinatura();
    // The business rules; false with the findings in ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();

    // Folder + name of the document's XML file. An empty name is the access key + "-nfe.xml" (throws
    // EFscNFeException "ID Inválido. Impossível Salvar XML" without a key); a name with a folder of its
    // own keeps it; otherwise the folder given, or the component's NF-e folder, ends with one "/".
    QString CalcularNomeArquivoCompleto(QString nome = {}, QString pasta = {});
    bool GravarXML(const QString &nome = {}, const QString &pasta = {});
    bool GravarTXT(const QString &nome = {}, const QString &pasta = {});
    bool GravarStream(QBuffer &destino);

    void Imprimir();
    void ImprimirPDF();
    bool ImprimirPDF(QIODevice &destino);
    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem, bool enviaPDF,
                     const QStringList &cc = {}, const QStringList &anexos = {},
                     const QStringList &replyTo = {});

    TNFeComponente &Componente() { return m_componente; }

private:
    QString GerarComWriter(bool txt);
    void LeTexto(const QString &axml, XmlDocPtr arvore);
    QString NomeArquivoPadrao() const;
    QString PastaArquivoPadrao() const;
    QString ExtraiNFe(const QString &xml, QString &mensagem) const;
    TNFeDANFE &ExigeDANFE() const;

    TNFeComponente &m_componente;
    // Declared in the order they are built; freed in reverse (writer and reader before the tree).
    std::unique_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeR> m_reader;
    std::unique_ptr<TNFeW> m_writer;
    QString m_xmlOriginal;
    QString m_xmlAssinado;
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_erroRegrasdeNegocios;
    QString m_nomeArq;
    // The tree the signer made of m_xmlAssinado while that text stands (a validation of any other text reads
    // that text), until a reader takes it (LerXMLAssinado).
    XmlDocPtr m_arvoreAssinada;
    QString m_textoArvore;
    // The text this note's last signing gave (empty once the XML was set again) and the file it was saved
    // to (empty when not saved).
    QString m_assinadoAqui;
    QString m_salvoEm;
};

} // namespace tavil::fiscal
