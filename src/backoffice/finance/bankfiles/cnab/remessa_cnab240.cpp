/*
 * Builds one wallet's CNAB 240 lines around a single TEstadoRemessa that lives as long as the
 * object. abre gives the headers, titulo one title's segments and fecha the trailers, each handing
 * that state to the record functions through a TContextoCnab240. The caller runs them in this
 * order, with fecha after the last titulo, so that the count and total are complete.
 */
#include "backoffice/finance/bankfiles/cnab/remessa_cnab240.h"

#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "backoffice/finance/banks/registro_fixo.h"

namespace tavil::backoffice::bankfiles {

// Profile, wallet and store are kept as references, so the caller's objects must outlive this one.
TRemessaCnab240::TRemessaCnab240(const TPerfilCnab240 &perfil, const TCarteiraRemessa &carteira,
                                 const TEmitenteRemessa &emitente, const QDate &dataServidor,
                                 const QTime &horaServidor, bool geraSegmentoS)
    : m_perfil(perfil), m_carteira(carteira), m_emitente(emitente)
{
    m_estado.DataServidor = dataServidor;
    m_estado.HoraServidor = horaServidor;
    m_estado.GeraSegmentoS = geraSegmentoS;
    m_estado.TipoInscricaoEmpresa =
        Digitos(emitente.Cnpj).size() == 14 ? QStringLiteral("2") : QStringLiteral("1");
}

QStringList TRemessaCnab240::abre()
{
    TContextoCnab240 c{m_perfil, m_carteira, m_emitente, m_estado};
    return {HeaderArquivo240(c), HeaderLote240(c)};
}

QStringList TRemessaCnab240::titulo(const TTituloRemessa &titulo, const TSacadoRemessa &sacado)
{
    TEstadoRemessa &e = m_estado;
    const QString cnpj = Digitos(sacado.Cnpj);
    const QString cpf = Digitos(sacado.Cpf);
    // A 14-digit CNPJ wins over any CPF. Without InscricaoZeroSemCpf, the CPF digits go out as
    // type "1" whatever their number; with it, a 10-digit CPF gives type "0" and no document.
    if (cnpj.size() == 14) {
        e.TipoInscricaoSacado = QStringLiteral("2");
        e.DocumentoSacado = cnpj;
    } else if (!m_perfil.InscricaoZeroSemCpf || cpf.size() == 11) {
        e.TipoInscricaoSacado = QStringLiteral("1");
        e.DocumentoSacado = cpf;
    } else {
        e.TipoInscricaoSacado = QStringLiteral("0");
        e.DocumentoSacado.clear();
    }
    e.CampoMulta = CampoMulta(m_carteira);
    ++e.QuantidadeTitulos;
    e.TotalLote += titulo.Valor;
    // Status 11 gives "02", but under MovimentoReenvio an InvTransmit of "R" replaces either code
    // with "31".
    e.CodigoMovimento = titulo.IdStatus == 11 ? QStringLiteral("02") : QStringLiteral("01");
    if (m_perfil.MovimentoReenvio && titulo.InvTransmit == u"R")
        e.CodigoMovimento = QStringLiteral("31");

    TContextoCnab240 c{m_perfil, m_carteira, m_emitente, e};
    QStringList linhas;
    e.avancaContadores();
    linhas << SegmentoP(c, titulo);
    e.avancaContadores();
    linhas << SegmentoQ(c, sacado);
    linhas << SegmentoR(c, titulo);
    if (auto s = SegmentoS(c))
        linhas << *s;
    return linhas;
}

QStringList TRemessaCnab240::fecha()
{
    TContextoCnab240 c{m_perfil, m_carteira, m_emitente, m_estado};
    return {TrailerLote240(c), TrailerArquivo240(c)};
}

} // namespace tavil::backoffice::bankfiles
