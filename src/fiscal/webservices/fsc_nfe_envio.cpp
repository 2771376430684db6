// The NF-e component's operations that send documents to the authority and ask for their situation.
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_consulta.h"

namespace tavil::fiscal {

bool TFscNFe::Enviar(const QString &lote, bool imprimir, bool sincrono, bool zipado)
{
    // Results of the previous batch are dropped before the checks, so a refused call does not
    // leave old answers behind.
    WebServices().Enviar.Clear();
    WebServices().Retorno.Clear();
    if (NotasFiscais.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    // Exactly 50 documents still pass; 51 raise.
    if (NotasFiscais.Count() > 50)
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(NotasFiscais.Count()));
    // Signing comes before validation, so the schema check sees the documents with their
    // signatures.
    NotasFiscais.Assinar();
    NotasFiscais.Validar();
    const bool resultado = WebServices().Envia(lote, sincrono, zipado);
    // Printing looks at each document's own confirmation, not at the batch result, and does not
    // change the value returned.
    if (imprimir && DANFE) {
        for (int i = 0; i < NotasFiscais.Count(); ++i) {
            if (NotasFiscais.Items(i).Confirmada())
                NotasFiscais.Items(i).Imprimir();
        }
    }
    return resultado;
}

bool TFscNFe::Enviar(qint64 lote, bool imprimir, bool sincrono, bool zipado)
{
    return Enviar(QString::number(lote), imprimir, sincrono, zipado);
}

bool TFscNFe::Consultar(const QString &chave, bool extrairEventos)
{
    if (NotasFiscais.Count() == 0 && chave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
    TNFeConsulta &consulta = WebServices().Consulta;
    if (!chave.isEmpty()) {
        // A given key takes precedence over the loaded documents, which are lost from the list
        // here.
        NotasFiscais.Clear();
        consulta.setNFeChave(chave);
        consulta.ExtrairEventos = extrairEventos;
        consulta.Executar();
        return true;
    }
    for (int i = 0; i < NotasFiscais.Count(); ++i) {
        consulta.setNFeChave(NotasFiscais.Items(i).NumID());
        consulta.ExtrairEventos = extrairEventos;
        // The same service object is reused for each document, and its result is not looked at
        // here. The true returned says that the queries ran, not that a document is authorised.
        consulta.Executar();
    }
    return true;
}

} // namespace tavil::fiscal
