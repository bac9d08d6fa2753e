// placeholder until the engines land
