#include "fiscal/issuing/gera_nfe.h"

#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/taxes/indicador_ie_destinatario.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

// The issuer, the technical responsible, the operation's destination with the recipient's contributor
// indicator, and the recipient with its delivery and pick-up places and who may download the document.
namespace tavil::fiscal {

using platform::db::Query;
using shared::ApenasNumeros;
using shared::LeParametro;
using shared::MostraMensagem;
using shared::TiraCaracteresEspeciais;

namespace {

} // namespace

void TGeraNFe::montaEmitente()
{
    TEmit &e = m_doc->Emit;
    const TLinhaDados &r = m_emitente;
    e.CNPJCPF = ApenasNumeros(r.texto(QStringLiteral("CNPJ")));
    const QString ie = r.texto(QStringLiteral("INSC_ESTAD")).trimmed().toUpper();
    e.IE = ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? QStringLiteral("ISENTO")
                                                                          : ApenasNumeros(ie);
    const QString ufCliente = m_cliente.texto(QStringLiteral("UF")).trimmed();
    // The column is named only for a state of the fixed list.
    if (!ufCliente.isEmpty() && ufCliente != QLatin1String("EX") &&
        shared::EstadosBrasileiros().contains(ufCliente))
        e.IEST = ApenasNumeros(r.texto(QStringLiteral("IE_ST_") + ufCliente));
    e.xNome = r.texto(QStringLiteral("NOME"));
    e.xFant = TiraCaracteresEspeciais(r.texto(QStringLiteral("NOME_FANTA")));
    e.EnderEmit.fone = ApenasNumeros(r.texto(QStringLiteral("DDD_COMER"))) +
                       ApenasNumeros(r.texto(QStringLiteral("FONE_COMER")));
    const QString cep = ApenasNumeros(r.texto(QStringLiteral("END_CEP")));
    if (!cep.isEmpty())
        e.EnderEmit.CEP = cep.toInt();
    e.EnderEmit.xLgr = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_TIPO")) + QLatin1Char(' ') +
                                               r.texto(QStringLiteral("END_LOGRAD")))
                           .trimmed();
    e.EnderEmit.nro = r.texto(QStringLiteral("END_NUMERO"));
    e.EnderEmit.xCpl = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_COMPLE")));
    e.EnderEmit.xBairro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_BAIRRO")));
    e.EnderEmit.cMun = r.inteiro(QStringLiteral("ID_CIDADE"));
    e.EnderEmit.xMun = TiraCaracteresEspeciais(r.texto(QStringLiteral("CIDADE")));
    e.EnderEmit.UF = r.texto(QStringLiteral("UF"));
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    e.IM = ApenasNumeros(r.texto(QStringLiteral("INSC_MUNIC")));
    if (!e.IM.isEmpty())
        e.CNAE = ApenasNumeros(r.texto(QStringLiteral("CNAE"))).left(7);
    bool ok = false;
    const TfscCRT crt = StrToCRT(ok, LeParametro(m_conexao, QStringLiteral("EMITENTE_CRT")).trimmed());
    e.CRT = ok ? crt : TfscCRT::crtRegimeNormal;
}

void TGeraNFe::montaResponsavelTecnico()
{
    // The system maker's data, from the installation's settings; idCSRT and hashCSRT stay empty.
    auto ajuste = [](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QString::fromLatin1(chave))
            .trimmed();
    };
    if (ajuste("RESP_TEC_INFORMAR").toUpper() != QLatin1String("S"))
        return;
    TinfRespTec &r = m_doc->infRespTec;
    r.CNPJ = ApenasNumeros(ajuste("RESP_TEC_CNPJ"));
    r.xContato = ajuste("RESP_TEC_CONTATO");
    r.email = ajuste("RESP_TEC_EMAIL");
    r.fone = ApenasNumeros(ajuste("RESP_TEC_FONE"));
}

void TGeraNFe::montaDestino()
{
    TEntradaDestino e;
    e.cfop = m_documento.texto(QStringLiteral("CFOP")).trimmed();
    e.ufDestinatario = m_cliente.texto(QStringLiteral("UF")).trimmed();
    e.ufEmitente = m_emitente.texto(QStringLiteral("UF")).trimmed();
    e.venda = m_venda;
    e.vendaInterna = m_nfeLinha.inteiro(QStringLiteral("VENDA_INTERNA"));
    if (m_venda) {
        e.entrega =
            m_documento.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S") && !m_entrega.vazia();
        e.ufEntrega = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
    } else {
        e.ufEntrega = m_documento.texto(QStringLiteral("UF_ENDERECO_ENTREGA")).trimmed();
        e.entrega = !e.ufEntrega.isEmpty();
    }
    e.indIEDest = m_documento.texto(QStringLiteral("IND_IE_DEST")).trimmed();
    bool presencial = false;
    m_doc->Ide.idDest = DestinoOperacao(e, &presencial);
    if (presencial)
        m_doc->Ide.indPres = TfscPresencaComprador::pcPresencial;

    // A sale's indicator is the invoice's own when the store keeps it (NFE_TIPO_CONTRIBUINTE_CLI "N") and it
    // has one; otherwise the registration's, which is stored on the invoice. The sale's interstate sharing
    // was decided by the same rule.
    const bool pelaNota =
        m_venda && !e.indIEDest.isEmpty() &&
        shared::IndicadorDaNotaDecide(LeParametro(m_conexao, QStringLiteral("NFE_TIPO_CONTRIBUINTE_CLI")));
    QString ie;
    const TfscindIEDest ind = IndicadorIEDestinatario(m_cliente.texto(QStringLiteral("CPF_CNPJ")),
                                                      m_cliente.texto(QStringLiteral("RG_IE")), e.ufEmitente,
                                                      e.ufDestinatario, ie, e.indIEDest, pelaNota);
    if (m_venda && !pelaNota) {
        // Stored at once with the work of the main transaction so far.
        try {
            Query u(m_conexao,
                    QStringLiteral("update TB_NFVENDA set IND_IE_DEST = :IND where ID_NFVENDA = :ID"),
                    m_transacao.get());
            u.param(QStringLiteral("IND")).setString(IndIEDestToStr(ind));
            u.param(QStringLiteral("ID")).setInteger(m_id);
            u.execute();
            m_transacao->commitRetaining();
        } catch (const std::exception &) {
            m_transacao->rollback();
            m_transacao->start();
            m_commit = false;
        }
    }
    m_doc->Dest.indIEDest = ind;
    m_doc->Dest.IE = ind == TfscindIEDest::inNaoContribuinte ? QString() : ie;
}

bool TGeraNFe::montaDestinatario()
{
    TDest &d = m_doc->Dest;
    const TLinhaDados &c = m_cliente;
    // A document without a recipient goes straight to the items.
    if (c.inteiro(QStringLiteral("ID_CLIENTE")) <= 0)
        return true;
    const QString uf = c.texto(QStringLiteral("UF")).trimmed();
    const QString ufEmit = m_emitente.texto(QStringLiteral("UF")).trimmed();
    const bool nfce = m_modelo == TfscModeloDF::moNFCe;
    auto rua = [](const TLinhaDados &r) {
        return TiraCaracteresEspeciais(r.texto(QStringLiteral("END_TIPO")) + QLatin1Char(' ') +
                                       r.texto(QStringLiteral("END_LOGRAD")))
            .trimmed();
    };
    auto cep = [](const TLinhaDados &r) {
        const QString digitos = ApenasNumeros(r.texto(QStringLiteral("END_CEP")));
        return digitos.isEmpty() ? 0 : digitos.toInt();
    };
    // A place with its address from `r` (the delivery row or the pick-up row).
    auto endereco = [&](TLocal &e, const TLinhaDados &r, const QString &colunaCidade,
                        const QString &colunaUF) {
        e.xLgr = rua(r);
        e.nro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_NUMERO")));
        e.xCpl = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_COMPLE")));
        e.xBairro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_BAIRRO")));
        e.CEP = cep(r);
        if (r.inteiro(QStringLiteral("ID_CIDADE")) != 0) {
            e.cMun = r.inteiro(QStringLiteral("ID_CIDADE"));
            e.xMun = TiraCaracteresEspeciais(r.texto(colunaCidade));
            e.UF = r.texto(colunaUF).trimmed();
        }
    };
    // The delivery place under the recipient's own identity.
    auto entregaDoCliente = [&] {
        TEntrega &e = m_doc->Entrega;
        e.xNome = c.texto(QStringLiteral("NOME"));
        e.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CPF_CNPJ")));
        endereco(e, m_entrega, QStringLiteral("NOME_CIDADE"), QStringLiteral("SIGLA_UF"));
        const QString fone =
            ApenasNumeros(c.texto(QStringLiteral("DDD_COMER")) + c.texto(QStringLiteral("FONE_COMER")));
        if (fone.size() >= 6)
            e.fone = fone;
        if (c.inteiro(QStringLiteral("ID_PAIS")) > 0) {
            e.cPais = c.inteiro(QStringLiteral("ID_PAIS"));
            e.xPais = c.texto(QStringLiteral("NOME_PAIS"));
        }
        e.email = c.texto(QStringLiteral("EMAIL_CONT")).trimmed();
    };

    if (c.texto(QStringLiteral("ID_CIDADE")).trimmed() == QLatin1String("9999999")) {
        // A recipient abroad: its own country, no state, never a delivery place.
        d.EnderDest.xLgr = rua(c);
        d.EnderDest.nro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_NUMERO")));
        d.EnderDest.xCpl = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_COMPLE")));
        d.EnderDest.xBairro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_BAIRRO")));
        d.idEstrangeiro = c.texto(QStringLiteral("ID_ESTRANG")).trimmed();
        d.EnderDest.cMun = 9999999;
        d.EnderDest.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        d.EnderDest.UF = QStringLiteral("EX");
        d.EnderDest.cPais = c.inteiro(QStringLiteral("ID_PAIS"));
        d.EnderDest.xPais = c.texto(QStringLiteral("NOME_PAIS"));
    } else if (!(nfce && uf != ufEmit)) {
        if (!c.texto(QStringLiteral("ID_CIDADE")).trimmed().isEmpty())
            d.EnderDest.cMun = c.inteiro(QStringLiteral("ID_CIDADE"));
        d.EnderDest.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        d.EnderDest.CEP = cep(c);
        d.EnderDest.UF = uf;
        auto cidadeDaEntrega = [&] {
            d.EnderDest.CEP = cep(m_entrega);
            d.EnderDest.cMun = m_entrega.inteiro(QStringLiteral("ID_CIDADE"));
            d.EnderDest.xMun = TiraCaracteresEspeciais(m_entrega.texto(QStringLiteral("NOME_CIDADE")));
            d.EnderDest.UF = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
        };
        const bool entregaMarcada =
            m_documento.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S") && !m_entrega.vazia();
        const QString ufEntrega = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
        if (m_venda && m_documento.texto(QStringLiteral("IND_IE_DEST")) != QLatin1String("1") &&
            entregaMarcada && ufEntrega != ufEmit && uf == ufEmit) {
            // A non-contributor of the issuer's state receiving in another state: the city part of the
            // delivery address.
            if (ApenasNumeros(m_entrega.texto(QStringLiteral("END_CEP"))).isEmpty() ||
                m_entrega.inteiro(QStringLiteral("ID_CIDADE")) == 0) {
                MostraMensagem(QStringLiteral("Verifique e cadastre corretamente o endereço de entrega."),
                               platform::MessageKind::Information);
                return false;
            }
            cidadeDaEntrega();
        }
        if (!m_venda && entregaMarcada) {
            if (m_entrega.texto(QStringLiteral("IND_IE_DEST")).trimmed() == QLatin1String("9") &&
                ufEntrega != ufEmit) {
                if (m_entrega.inteiro(QStringLiteral("ID_CIDADE")) == 0) {
                    MostraMensagem(QStringLiteral("Cidade não informada no cadastro do cliente, verifique!"),
                                   platform::MessageKind::Information);
                    return false;
                }
                cidadeDaEntrega();
                m_doc->Ide.idDest = TfscDestinoOperacao::doInterestadual;
            }
            entregaDoCliente();
        }
        d.EnderDest.xLgr = rua(c);
        d.EnderDest.nro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_NUMERO")));
        d.EnderDest.xCpl = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_COMPLE")));
        d.EnderDest.xBairro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_BAIRRO")));
        d.EnderDest.cPais = 1058;
        d.EnderDest.xPais = QStringLiteral("BRASIL");
        if (m_venda && !m_entrega.vazia()) {
            if (m_nfvenda.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S")) {
                entregaDoCliente();
            } else if (m_nfvenda.inteiro(QStringLiteral("ID_CLIENTE_ENTREGA")) > 0) {
                // Delivery to another customer: that customer's identity and main address.
                TEntrega &e = m_doc->Entrega;
                e.xNome = m_entrega.texto(QStringLiteral("NOME"));
                e.CNPJCPF = ApenasNumeros(m_entrega.texto(QStringLiteral("CNPJ_CPF")));
                const QString ie = m_entrega.texto(QStringLiteral("IE_RG")).trimmed();
                e.IE = ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("ISENTO")
                           : ApenasNumeros(ie);
                endereco(e, m_entrega, QStringLiteral("NOME_CIDADE"), QStringLiteral("SIGLA_UF"));
                const QString fone = ApenasNumeros(m_entrega.texto(QStringLiteral("FONE")));
                if (fone.size() >= 6)
                    e.fone = fone;
                if (m_entrega.inteiro(QStringLiteral("ID_PAIS")) > 0) {
                    e.cPais = m_entrega.inteiro(QStringLiteral("ID_PAIS"));
                    e.xPais = m_entrega.texto(QStringLiteral("PAIS"));
                }
                e.email = m_entrega.texto(QStringLiteral("EMAIL_CONT")).trimmed();
            }
        }
    }

    // The pick-up place of a sale.
    if (m_venda && !m_retirada.vazia()) {
        const TLinhaDados &r = m_retirada;
        TRetirada &e = m_doc->Retirada;
        e.CNPJCPF = ApenasNumeros(r.texto(QStringLiteral("CNPJ")));
        e.xNome = r.texto(QStringLiteral("NOME"));
        endereco(e, r, QStringLiteral("CIDADE"), QStringLiteral("UF"));
        if (r.inteiro(QStringLiteral("ID_PAIS")) > 0) {
            e.cPais = r.inteiro(QStringLiteral("ID_PAIS"));
            e.xPais = r.texto(QStringLiteral("NOME_PAIS"));
        }
        const QString fone = ApenasNumeros(r.texto(QStringLiteral("DDD_COMER"))) +
                             ApenasNumeros(r.texto(QStringLiteral("FONE_COMER")));
        if (fone.size() >= 6)
            e.fone = fone;
        e.email = r.texto(QStringLiteral("EMAIL_CONT")).trimmed();
        e.IE = ApenasNumeros(r.texto(QStringLiteral("INSC_ESTAD")));
    }

    // Identity: an NFC-e takes the name and document typed at the sale, each when given.
    if (nfce) {
        const TLinhaDados nome = PrimeiraLinha(
            m_conexao, *m_transacao, QStringLiteral("select * from TB_NFVENDA_NOME where ID_NFVENDA = :ID"),
            m_nfeLinha.inteiro(QStringLiteral("ID_NFVENDA")));
        if (!nome.texto(QStringLiteral("CPF_CNPJ")).trimmed().isEmpty())
            d.CNPJCPF = ApenasNumeros(nome.texto(QStringLiteral("CPF_CNPJ")));
        if (!nome.texto(QStringLiteral("NOME")).trimmed().isEmpty())
            d.xNome = nome.texto(QStringLiteral("NOME"));
        if (!nome.texto(QStringLiteral("EMAIL")).trimmed().isEmpty())
            d.email = nome.texto(QStringLiteral("EMAIL")).trimmed();
    } else {
        if (d.idEstrangeiro.isEmpty())
            d.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CPF_CNPJ")));
        d.xNome = c.texto(QStringLiteral("NOME"));
        d.email = c.texto(QStringLiteral("EMAIL_NFE")).trimmed().left(60);
    }
    const QString fone =
        ApenasNumeros(c.texto(QStringLiteral("DDD_COMER")) + c.texto(QStringLiteral("FONE_COMER")));
    if (fone.size() >= 6)
        d.EnderDest.fone = fone;
    d.IM = ApenasNumeros(c.texto(QStringLiteral("INSC_MUNIC")));

    // The accountant may download the document.
    const QString contador = ApenasNumeros(LeParametro(m_conexao, QStringLiteral("NFE-CNPJCONTADOR")));
    if (!contador.isEmpty())
        m_doc->autXML.New().CNPJCPF = contador;
    if (m_venda)
        d.ISUF = c.texto(QStringLiteral("INSC_SUFRAMA")).trimmed();
    return true;
}

} // namespace tavil::fiscal
